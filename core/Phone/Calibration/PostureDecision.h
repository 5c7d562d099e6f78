#pragma once

#include "Phone/Calibration/PostureState.h"

#include <QList>
#include <functional>
#include <optional>

namespace vocapel {

// What the keyboard does next with the recent taps of one context.
struct PostureDecision {
    enum class Kind {
        switchTo, // another profile, `id`, fits the recent taps much better
        learnNow, // the current profile has no usable model for the context yet
        wait,
        learn, // the current profile fits the window well
        spawn, // nothing has fitted for a while and the recent taps agree: a new profile
    };
    Kind kind = Kind::wait;
    int id = 0;

    static PostureDecision switchTo(int id) { return {Kind::switchTo, id}; }
    static PostureDecision of(Kind kind) { return {kind, 0}; }
    bool operator==(const PostureDecision&) const = default;
};

// The id a new profile takes, and the profile that gives way when every id is taken: a
// young one (`young` its maturity), one of the two nearest profiles (`near` the other,
// `distance` theirs) or the least recently used.
struct PostureNextID {
    int id = 0;
    std::optional<int> evict;
    std::optional<int> near;
    std::optional<double> distance;
    std::optional<int> young;

    bool operator==(const PostureNextID&) const = default;
};

namespace PostureProfiles {

// Receives the current profile's score and the best other profile's, if any.
using ScoreReport = std::function<void(double current, std::optional<double> bestOther)>;

// The squared length of the mean miss of the model's predictions (zero predictions without
// a model of ten samples); 0 without samples.
double score(const QList<PostureSample>& samples, const std::optional<PostureModel>& model);
double score(const PostureWindow& window, const std::optional<PostureModel>& model);
// The mean squared distance of the offsets from their mean; 0 without samples.
double spread(const QList<PostureSample>& samples);
// The sample count of the profile's largest model.
int maturity(const PostureProfile& profile);
// The mean squared difference of the two profiles' predictions over a 3×3 grid, averaged
// over the contexts where both have a model of ten samples; none without such a context.
std::optional<double> distance(const PostureProfile& a, const PostureProfile& b);

// Changes only the window's `hold`.
PostureDecision decide(PostureWindow& window, const QString& context, const PostureState& state,
    const ScoreReport& scores = {});
PostureNextID nextID(const PostureState& state, int max);

} // namespace PostureProfiles

} // namespace vocapel
