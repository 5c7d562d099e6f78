#include "PostureDecision.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace vocapel::PostureProfiles {

namespace {

// The model when it is trusted to predict.
std::optional<PostureModel> matureModel(const PostureProfile& profile, const QString& context)
{
    const auto it = profile.models.constFind(context);
    if (it == profile.models.cend() || it->n < modelMin)
        return std::nullopt;
    return *it;
}

constexpr int gridPoints = 9;

} // namespace

double score(const QList<PostureSample>& samples, const std::optional<PostureModel>& model)
{
    if (samples.isEmpty())
        return 0;
    const bool predicts = model && model->n >= modelMin;
    const PostureModel::Coefficients c
        = predicts ? model->coefficients() : PostureModel::Coefficients();
    double rx = 0;
    double ry = 0;
    for (const PostureSample& sample : samples) {
        const QPointF predicted
            = predicts ? PostureModel::predict(c, sample.u, sample.v) : QPointF();
        rx += sample.dx - predicted.x();
        ry += sample.dy - predicted.y();
    }
    const double count = double(samples.size());
    return (rx / count) * (rx / count) + (ry / count) * (ry / count);
}

double score(const PostureWindow& window, const std::optional<PostureModel>& model)
{
    return score(window.samples(), model);
}

double spread(const QList<PostureSample>& samples)
{
    if (samples.isEmpty())
        return 0;
    const double count = double(samples.size());
    double mx = 0;
    double my = 0;
    for (const PostureSample& sample : samples) {
        mx += sample.dx;
        my += sample.dy;
    }
    mx /= count;
    my /= count;
    double sum = 0;
    for (const PostureSample& sample : samples)
        sum += (sample.dx - mx) * (sample.dx - mx) + (sample.dy - my) * (sample.dy - my);
    return sum / count;
}

int maturity(const PostureProfile& profile)
{
    double largest = 0;
    for (const PostureModel& model : profile.models)
        largest = std::max(largest, model.n);
    // Stored models hold finite, non-negative counts; keep the cast defined for any other.
    return int(std::clamp(largest, 0.0, double(std::numeric_limits<int>::max())));
}

std::optional<double> distance(const PostureProfile& a, const PostureProfile& b)
{
    double total = 0;
    int compared = 0;
    for (auto it = a.models.cbegin(); it != a.models.cend(); ++it) {
        const auto other = b.models.constFind(it.key());
        if (other == b.models.cend() || it->n < modelMin || other->n < modelMin)
            continue;
        const PostureModel::Coefficients ca = it->coefficients();
        const PostureModel::Coefficients cb = other->coefficients();
        double sum = 0;
        for (double u : {-1.0, 0.0, 1.0}) {
            for (double v : {-1.0, 0.0, 1.0}) {
                const QPointF d = PostureModel::predict(ca, u, v) - PostureModel::predict(cb, u, v);
                sum += d.x() * d.x() + d.y() * d.y();
            }
        }
        total += sum / gridPoints;
        ++compared;
    }
    if (compared == 0)
        return std::nullopt;
    return total / compared;
}

PostureDecision decide(PostureWindow& window, const QString& context, const PostureState& state,
    const ScoreReport& scores)
{
    const auto report = [&scores](double current, std::optional<double> best) {
        if (scores)
            scores(current, best);
    };
    const PostureProfile* profile = state.profile(state.current);
    const std::optional<PostureModel> model
        = profile ? matureModel(*profile, context) : std::nullopt;
    if (!model) {
        window.hold = 0;
        return PostureDecision::of(PostureDecision::Kind::learnNow);
    }
    if (!window.isFull())
        return PostureDecision::of(PostureDecision::Kind::wait);

    const double current = score(window, model);
    if (current < minScore) {
        window.hold = 0;
        report(current, std::nullopt);
        return PostureDecision::of(PostureDecision::Kind::learn);
    }

    const QList<PostureSample> latest = window.recent(recent);
    std::optional<std::pair<double, int>> best;
    for (const PostureProfile& other : state.profiles) {
        if (other.id == state.current)
            continue;
        const std::optional<PostureModel> otherModel = matureModel(other, context);
        if (!otherModel)
            continue;
        const std::pair<double, int> candidate{score(latest, otherModel), other.id};
        if (!best || candidate < *best)
            best = candidate;
    }
    report(current, best ? std::optional(best->first) : std::nullopt);
    if (best && best->first < minScore && best->first <= current / switchRatio)
        return PostureDecision::switchTo(best->second);

    if (current >= spawnScore) {
        if (window.hold < std::numeric_limits<qint64>::max())
            ++window.hold;
        if (window.hold >= spawnRun) {
            if (spread(latest) < spawnSpread)
                return PostureDecision::of(PostureDecision::Kind::spawn);
            window.hold = 0;
        }
    }
    return PostureDecision::of(PostureDecision::Kind::wait);
}

PostureNextID nextID(const PostureState& state, int max)
{
    for (int candidate = 0; candidate < max; ++candidate) {
        if (!state.profile(candidate))
            return {candidate, {}, {}, {}, {}};
    }

    QList<const PostureProfile*> others;
    for (const PostureProfile& profile : state.profiles) {
        if (profile.id != state.current)
            others.append(&profile);
    }

    // The least mature young profile; then the one used longest ago; then the larger id.
    const PostureProfile* young = nullptr;
    for (const PostureProfile* profile : others) {
        if (maturity(*profile) >= mature)
            continue;
        const auto rank = [](const PostureProfile* p) {
            return std::make_tuple(maturity(*p), p->lastUsed, -p->id);
        };
        if (!young || rank(profile) < rank(young))
            young = profile;
    }
    if (young)
        return {young->id, young->id, {}, {}, maturity(*young)};

    QList<const PostureProfile*> byID;
    for (const PostureProfile& profile : state.profiles)
        byID.append(&profile);
    std::stable_sort(byID.begin(), byID.end(),
        [](const PostureProfile* a, const PostureProfile* b) { return a->id < b->id; });
    std::optional<std::tuple<double, int, const PostureProfile*, const PostureProfile*>> nearest;
    for (qsizetype i = 0; i < byID.size(); ++i) {
        for (qsizetype j = i + 1; j < byID.size(); ++j) {
            const std::optional<double> d = distance(*byID[i], *byID[j]);
            if (!d)
                continue;
            const int idSum = byID[i]->id + byID[j]->id;
            if (!nearest || *d < std::get<0>(*nearest)
                || (*d == std::get<0>(*nearest) && idSum < std::get<1>(*nearest))) {
                nearest = std::make_tuple(*d, idSum, byID[i], byID[j]);
            }
        }
    }
    if (nearest) {
        const auto [d, idSum, a, b] = *nearest;
        const PostureProfile* evicted;
        if (a->id == state.current)
            evicted = b;
        else if (b->id == state.current)
            evicted = a;
        else if (a->lastUsed != b->lastUsed)
            evicted = a->lastUsed < b->lastUsed ? a : b;
        else
            evicted = a->id > b->id ? a : b;
        const PostureProfile* kept = evicted == a ? b : a;
        return {evicted->id, evicted->id, kept->id, d, {}};
    }

    const PostureProfile* oldest = nullptr;
    for (const PostureProfile* profile : others) {
        if (!oldest
            || std::make_pair(profile->lastUsed, profile->id)
                < std::make_pair(oldest->lastUsed, oldest->id)) {
            oldest = profile;
        }
    }
    if (oldest)
        return {oldest->id, oldest->id, {}, {}, {}};
    return {state.current, {}, {}, {}, {}};
}

} // namespace vocapel::PostureProfiles
