#include "PostureModel.h"

#include "Foundation/DecodingError.h"
#include "Phone/Calibration/PostureProfiles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vocapel {

using namespace Qt::StringLiterals;

namespace {

// The same bound as the stored tap offsets.
constexpr double predictionMax = 24;

using Row = std::array<double, 3>;

double determinant(const Row& a, const Row& b, const Row& c)
{
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0])
        + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Cramer's rule for the system whose rows are `rows` and whose right side is `rhs`.
Row solve(const std::array<Row, 3>& rows, const Row& rhs, double det)
{
    Row solution{};
    for (int column = 0; column < 3; ++column) {
        std::array<Row, 3> replaced = rows;
        for (int row = 0; row < 3; ++row)
            replaced[row][column] = rhs[row];
        solution[column] = determinant(replaced[0], replaced[1], replaced[2]) / det;
    }
    return solution;
}

double clampedPrediction(double value)
{
    return std::clamp(value, -predictionMax, predictionMax);
}

// The members in stored order, with the fields they hold.
constexpr std::array<std::pair<const char16_t*, double PostureModel::*>, 12> members{{
    {u"n", &PostureModel::n},
    {u"su", &PostureModel::su},
    {u"sv", &PostureModel::sv},
    {u"suu", &PostureModel::suu},
    {u"svv", &PostureModel::svv},
    {u"suv", &PostureModel::suv},
    {u"sx", &PostureModel::sx},
    {u"sux", &PostureModel::sux},
    {u"svx", &PostureModel::svx},
    {u"sy", &PostureModel::sy},
    {u"suy", &PostureModel::suy},
    {u"svy", &PostureModel::svy},
}};

} // namespace

void PostureModel::add(double u, double v, double dx, double dy)
{
    if (!std::isfinite(u) || !std::isfinite(v) || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    if (n >= PostureProfiles::modelCap) {
        for (const auto& [name, field] : members)
            this->*field *= 0.5;
    }
    n += 1;
    su += u;
    sv += v;
    suu += u * u;
    svv += v * v;
    suv += u * v;
    sx += dx;
    sux += u * dx;
    svx += v * dx;
    sy += dy;
    suy += u * dy;
    svy += v * dy;
}

PostureModel::Coefficients PostureModel::coefficients() const
{
    const double a = suu + PostureProfiles::ridge;
    const double b = svv + PostureProfiles::ridge;
    const std::array<Row, 3> rows{{{n, su, sv}, {su, a, suv}, {sv, suv, b}}};
    const double det = determinant(rows[0], rows[1], rows[2]);
    if (!std::isfinite(det) || std::abs(det) < 1e-9)
        return {};
    const Row x = solve(rows, {sx, sux, svx}, det);
    const Row y = solve(rows, {sy, suy, svy}, det);
    return {x[0], x[1], x[2], y[0], y[1], y[2]};
}

std::optional<QPointF> PostureModel::predict(double u, double v) const
{
    if (n < PostureProfiles::modelMin)
        return std::nullopt;
    return predict(coefficients(), u, v);
}

QPointF PostureModel::predict(const Coefficients& c, double u, double v)
{
    return {clampedPrediction(c.ax + c.bx * u + c.cx * v),
        clampedPrediction(c.ay + c.by * u + c.cy * v)};
}

bool PostureModel::isFinite() const
{
    return std::all_of(members.cbegin(), members.cend(),
        [this](const auto& member) { return std::isfinite(this->*member.second); });
}

PostureModel PostureModel::fromJson(const QJsonObject& object)
{
    PostureModel model;
    for (const auto& [name, field] : members) {
        const QJsonValue value = object.value(QStringView(name));
        if (!value.isDouble()) {
            throw DecodingError(DecodingError::Kind::typeMismatch,
                u"posture model member %1 is not a number"_s.arg(QStringView(name)));
        }
        model.*field = value.toDouble();
    }
    return model;
}

QJsonObject PostureModel::toJson() const
{
    QJsonObject object;
    for (const auto& [name, field] : members)
        object.insert(QString::fromUtf16(name), this->*field);
    return object;
}

} // namespace vocapel
