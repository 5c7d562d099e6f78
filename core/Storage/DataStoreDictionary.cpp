// Dictionary and learned-examples files of the data store.
#include "DataStore.h"

#include "Dictation/PromptBuilder.h"
#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"
#include "Foundation/TextSupport.h"

#include <QFileInfo>

namespace vocapel {
namespace {

const QString dictionaryFileName = dataFileName(DataFile::dictionary);
const QString examplesFileName = dataFileName(DataFile::examples);
const QString spokenMarker = QStringLiteral("【話したまま】");
const QString correctedMarker = QStringLiteral("【整形後】");
const QString separator = QStringLiteral("----");

QString withoutOuterLineBreaks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto isBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    while (start < end && isBreak(text[start]))
        ++start;
    while (end > start && isBreak(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Whether a learned pair is worth showing the model: a correction that adds more than
// half again plus 40 characters is more likely a rewrite than a correction.
bool acceptsBlock(QStringView block)
{
    const qsizetype spoken = block.indexOf(spokenMarker);
    if (spoken < 0)
        return true;
    const qsizetype originalStart = spoken + spokenMarker.size();
    const qsizetype corrected = block.indexOf(correctedMarker, originalStart);
    if (corrected < 0)
        return true;
    const QStringView original = block.sliced(originalStart, corrected - originalStart);
    const QStringView correction = block.sliced(corrected + correctedMarker.size());
    const double o = double(TextSupport::graphemeCount(TextSupport::removingWhiteSpace(original)));
    const double c
        = double(TextSupport::graphemeCount(TextSupport::removingWhiteSpace(correction)));
    return !(c > o * 1.5 + 40.0);
}

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == 0x0B || u == 0x0C || u == u'\r' || u == 0x85 || u == 0x2028
        || u == 0x2029;
}

bool isCommentLine(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c.isHighSurrogate() && i + 1 < line.size())
            return false; // no white space outside the basic plane
        if (!TextSupport::isWhiteSpace(c.unicode()))
            return c == QLatin1Char('#');
    }
    return false;
}

} // namespace

QList<DictionaryEntry> DataStore::parseDictionary(const QString& text)
{
    QList<DictionaryEntry> entries;
    for (const QString& rawLine : TextSupport::splitLines(TextSupport::droppingBOM(text))) {
        const QStringView line = TextSupport::trimmedView(rawLine);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QList<QStringView> pieces = line.split(QLatin1Char(','));
        const QStringView surface = TextSupport::trimmedView(pieces[0]);
        if (surface.isEmpty())
            continue;
        DictionaryEntry entry;
        entry.surface = surface.toString();
        if (pieces.size() > 1)
            entry.reading = TextSupport::trimmedView(pieces[1]).toString();
        if (pieces.size() > 2) {
            for (const QStringView part : pieces[2].split(QLatin1Char('|'))) {
                const QStringView wrong = TextSupport::trimmedView(part);
                if (!wrong.isEmpty())
                    entry.wrongs.append(wrong.toString());
            }
        }
        entries.append(std::move(entry));
    }
    return entries;
}

QList<DictionaryEntry> DataStore::loadDictionary()
{
    std::lock_guard guard(m_lock);
    const auto text = FileSupport::readUtf8(filePath(dictionaryFileName));
    return text ? parseDictionary(*text) : QList<DictionaryEntry>();
}

void DataStore::saveDictionary(const QList<DictionaryEntry>& entries)
{
    std::lock_guard guard(m_lock);
    saveDictionaryUnlocked(entries);
}

bool DataStore::updateDictionary(const DictionaryChange& change)
{
    std::lock_guard guard(m_lock);
    const QString path = filePath(dictionaryFileName);
    const std::optional<QString> text = FileSupport::readUtf8(path);
    if (!text && QFileInfo::exists(path))
        throw FileError(FileError::Kind::readFailed, path);
    const std::optional<QList<DictionaryEntry>> changed
        = change(text ? parseDictionary(*text) : QList<DictionaryEntry>());
    if (!changed)
        return false;
    saveDictionaryUnlocked(*changed);
    return true;
}

void DataStore::saveDictionaryUnlocked(const QList<DictionaryEntry>& entries)
{
    QStringList lines{withoutOuterLineBreaks(PromptBuilder::dictionaryHeader())};
    for (const DictionaryEntry& entry : entries) {
        QString line = entry.surface + QLatin1Char(',') + entry.reading;
        if (!entry.wrongs.isEmpty())
            line += QLatin1Char(',') + entry.wrongs.join(QLatin1Char('|'));
        lines.append(line);
    }
    FileSupport::writeAtomically(
        filePath(dictionaryFileName), (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QString DataStore::parseExamples(const QString& text, int maxPairs, int maxCharacters)
{
    // Drop comment lines in one pass, keeping every other line as it is.
    const QString source = TextSupport::droppingBOM(text);
    QString body;
    body.reserve(source.size());
    // Plain "\n" files, the usual case, are split with the fast search.
    bool onlyLineFeeds = true;
    for (const char16_t other : {u'\r', u'\x0B', u'\x0C', u'\x85', u'\x2028', u'\x2029'})
        onlyLineFeeds = onlyLineFeeds && !source.contains(QChar(other));
    auto nextBreak = [&](qsizetype from) {
        if (onlyLineFeeds) {
            const qsizetype at = source.indexOf(QLatin1Char('\n'), from);
            return at < 0 ? source.size() : at;
        }
        while (from < source.size() && !isLineBreak(source[from]))
            ++from;
        return from;
    };
    bool firstLine = true;
    for (qsizetype lineStart = 0; lineStart <= source.size();) {
        const qsizetype end = nextBreak(lineStart);
        const QStringView line = QStringView(source).sliced(lineStart, end - lineStart);
        if (!isCommentLine(line)) {
            if (!firstLine)
                body += QLatin1Char('\n');
            body += line;
            firstLine = false;
        }
        lineStart = end + 1;
    }

    // Separators as a left-to-right scan finds them ("-----" splits at its first four
    // dashes); the blocks are then judged from the newest, so only the newest few are
    // measured however long the file grows.
    QList<qsizetype> starts{0};
    QList<qsizetype> ends;
    for (qsizetype at = body.indexOf(separator); at >= 0;
         at = body.indexOf(separator, at + separator.size())) {
        ends.append(at);
        starts.append(at + separator.size());
    }
    ends.append(body.size());

    QStringList accepted;
    for (qsizetype i = starts.size() - 1; i >= 0 && accepted.size() < maxPairs; --i) {
        const QString block
            = TextSupport::trimmed(QStringView(body).sliced(starts[i], ends[i] - starts[i]));
        if (block.isEmpty() || !acceptsBlock(block))
            continue;
        accepted.prepend(block);
    }
    return TextSupport::prefixGraphemes(accepted.join(QStringLiteral("\n----\n")), maxCharacters);
}

QString DataStore::loadExamples(int maxPairs, int maxCharacters)
{
    std::lock_guard guard(m_lock);
    const auto text = FileSupport::readUtf8(filePath(examplesFileName));
    return text ? parseExamples(*text, maxPairs, maxCharacters) : QString();
}

void DataStore::appendExample(const QString& original, const QString& corrected)
{
    std::lock_guard guard(m_lock);
    const QString path = filePath(examplesFileName);
    if (!QFileInfo::exists(path))
        FileSupport::writeAtomically(path, PromptBuilder::examplesHeader().toUtf8());
    const QString block = QStringLiteral("\n----\n") + spokenMarker + QLatin1Char('\n')
        + TextSupport::trimmed(original) + QLatin1Char('\n') + correctedMarker + QLatin1Char('\n')
        + TextSupport::trimmed(corrected) + QLatin1Char('\n');
    FileSupport::appendBytes(path, block.toUtf8());
}

} // namespace vocapel
