// Configuration file and ".env" handling of the data store.
#include "DataStore.h"

#include "Foundation/FileSupport.h"
#include "Foundation/TextSupport.h"
#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/Keys/EnvironmentKeyError.h"
#include "Providers/ModelCatalog.h"
#include "Settings/SoundCatalog.h"
#include "Settings/SoundEvent.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vocapel {
namespace {

const QString migrationMarker = QStringLiteral("_model_selection_migration_1_2_12");
const QString soundMigrationMarker = QStringLiteral("_sound_defaults_migration_1_4_9");
const QString configFileName = dataFileName(DataFile::config);

bool isListOfFiveTexts(const QJsonValue& value)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    if (array.size() != 5)
        return false;
    for (const auto& item : array) {
        if (!item.isString())
            return false;
    }
    return true;
}

// Replaces a stored model id by its catalogue form; retired aliases stay as written and
// are mapped when they are used.
void normalizeModel(QString& id, ModelUse use, bool& shouldSave)
{
    if (ModelCatalog::legacyAliases().contains(id))
        return;
    const ModelSelection selection = ModelCatalog::selection(id, use);
    const QString resolved = selection.preset ? selection.preset->id : QStringLiteral("default");
    if (resolved != id) {
        id = resolved;
        shouldSave = true;
    }
}

} // namespace

AppConfig DataStore::loadConfig()
{
    std::lock_guard guard(m_lock);

    const auto bytes = FileSupport::readBytes(filePath(configFileName));
    if (!bytes)
        return AppConfig::defaults();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return AppConfig::defaults();

    AppConfig config;
    try {
        config = AppConfig::fromJson(document.object());
    } catch (const std::exception&) {
        return AppConfig::defaults();
    }

    const QJsonObject raw = document.object();
    const bool hasRaw = !raw.isEmpty();
    const bool migrated = hasRaw && raw.value(migrationMarker) == QJsonValue(true);
    config.unknown.remove(migrationMarker);

    bool shouldSave = !migrated;

    if (hasRaw && raw.contains(QStringLiteral("ui_scale"))) {
        const QJsonValue scale = raw.value(QStringLiteral("ui_scale"));
        if (scale.isBool() || !scale.isDouble() || scale.toDouble() != config.uiScale)
            shouldSave = true;
    }

    if (config.unknown.contains(soundMigrationMarker)) {
        config.unknown.remove(soundMigrationMarker);
        shouldSave = true;
    }

    if (hasRaw && raw.value(QStringLiteral("sounds")).isObject()) {
        const QJsonObject sounds = raw.value(QStringLiteral("sounds")).toObject();
        for (const SoundEvent event : allCases<SoundEvent>()) {
            const QJsonValue member = sounds.value(toString(event));
            if (!member.isString())
                continue;
            const QString name = member.toString();
            if (name.isEmpty() || SoundCatalog::resolve(name))
                continue;
            config.sounds.set(event, defaultName(event));
            const QString line = QStringLiteral("sound: unknown name \"") + name
                + QStringLiteral("\" for ") + toString(event) + QStringLiteral(", using default");
            if (!m_loggedUnknownSounds.contains(line)) {
                m_loggedUnknownSounds.insert(line);
                logUnlocked(line);
            }
            shouldSave = true;
        }
    }

    if (!migrated && config.model == QStringLiteral("gemini-3.5-flash"))
        config.model = QStringLiteral("default");

    normalizeModel(config.model, ModelUse::dictate, shouldSave);
    normalizeModel(config.editModel, ModelUse::edit, shouldSave);
    normalizeModel(config.fileModel, ModelUse::file, shouldSave);

    if (hasRaw && raw.contains(QStringLiteral("custom_models"))
        && !isListOfFiveTexts(raw.value(QStringLiteral("custom_models"))))
        shouldSave = true;

    QStringList customModels = AppConfig::normalizedCustomModels(config.customModels);
    bool unusedFlag = false;
    for (QString& id : customModels)
        normalizeModel(id, ModelUse::custom, unusedFlag);
    if (customModels != config.customModels) {
        config.customModels = customModels;
        shouldSave = true;
    }

    if (shouldSave) {
        try {
            saveConfigUnlocked(config);
        } catch (const std::exception&) {
            // The loaded record is still good; the file keeps its old content.
        }
    }
    return config;
}

void DataStore::saveConfig(const AppConfig& config)
{
    std::lock_guard guard(m_lock);
    saveConfigUnlocked(config);
}

void DataStore::saveConfigUnlocked(const AppConfig& config)
{
    QJsonObject object = config.toJson();
    object.insert(migrationMarker, true);
    FileSupport::writeAtomically(filePath(configFileName), FileSupport::prettySortedJson(object));
}

std::optional<QString> DataStore::environmentAPIKey()
{
    std::lock_guard guard(m_lock);
    return environmentValueUnlocked(QStringLiteral("GEMINI_API_KEY"));
}

std::optional<QString> DataStore::environmentOpenAIAPIKey()
{
    std::lock_guard guard(m_lock);
    return environmentValueUnlocked(QStringLiteral("OPENAI_API_KEY"));
}

std::optional<QString> DataStore::environmentValueUnlocked(const QString& name)
{
    const auto text = FileSupport::readUtf8(filePath(QStringLiteral(".env")));
    if (!text)
        return std::nullopt;
    for (const QString& rawLine : TextSupport::splitLines(*text)) {
        const QString line = TextSupport::trimmed(rawLine);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (TextSupport::trimmed(QStringView(line).first(equals)) != name)
            continue;
        const QString value = TextSupport::trimmed(QStringView(line).sliced(equals + 1));
        if (value.isEmpty())
            return std::nullopt;
        if (APIKeyStartupPolicy::holdsControlCharacter(value))
            throw EnvironmentKeyError(name);
        return value;
    }
    return std::nullopt;
}

} // namespace vocapel
