#include "JournalSettingsStore.h"

#include "WriteWholeFile.h"

#include <QDir>

namespace {

// Fields of a journal line are tab-separated; tabs, line ends and backslashes inside them are escaped.
QByteArray escapeField(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 8);
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString unescapeField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c != '\\' || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const char n = field.at(++i);
        out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    }
    return QString::fromUtf8(out);
}

QByteArray setLine(const QString& section, const QString& key, const QString& value)
{
    return "S\t" + escapeField(section) + '\t' + escapeField(key) + '\t' + escapeField(value) + '\n';
}

QString fileSafe(const QString& name)
{
    QString out = name;
    out.replace(QLatin1Char('/'), QLatin1String("%2F"));
    out.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return out;
}

} // namespace

JournalSettingsStore::JournalSettingsStore(const QString& folder) : m_folder(folder) {}

JournalSettingsStore::~JournalSettingsStore()
{
    sync();
}

QString JournalSettingsStore::fileName(const QString& application) const
{
    return QDir(m_folder).filePath(fileSafe(application) + QLatin1String(".journal"));
}

JournalSettingsStore::Journal& JournalSettingsStore::journalFor(const QString& application) const
{
    auto it = m_journals.find(application);
    if (it == m_journals.end()) {
        auto j = std::make_unique<Journal>();
        j->file.setFileName(fileName(application));
        load(*j);
        it = m_journals.emplace(application, std::move(j)).first;
    }
    return *it->second;
}

void JournalSettingsStore::load(Journal& j) const
{
    QDir().mkpath(m_folder);
    QByteArray data;
    if (j.file.open(QIODevice::ReadOnly)) {
        data = j.file.readAll();
        j.file.close();
    }
    // Everything after the last line end is a line the writer never finished: it is dropped.
    const int complete = data.lastIndexOf('\n') + 1;
    int start = 0;
    while (start < complete) {
        const int end = data.indexOf('\n', start);
        const QList<QByteArray> f = data.mid(start, end - start).split('\t');
        start = end + 1;
        ++j.lines;
        if (f.size() == 4 && f[0] == "S") {
            Section& s = j.sections[unescapeField(f[1])];
            const auto inserted = s.insert_or_assign(unescapeField(f[2]), unescapeField(f[3]));
            if (inserted.second)
                ++j.liveValues;
        } else if (f.size() == 3 && f[0] == "D") {
            auto s = j.sections.find(unescapeField(f[1]));
            if (s != j.sections.end())
                j.liveValues -= static_cast<qint64>(s->second.erase(unescapeField(f[2])));
        } else if (f.size() == 2 && f[0] == "X") {
            auto s = j.sections.find(unescapeField(f[1]));
            if (s != j.sections.end()) {
                j.liveValues -= static_cast<qint64>(s->second.size());
                j.sections.erase(s);
            }
        }
    }
    if (j.file.exists() && complete < data.size())
        j.file.resize(complete);
    j.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

void JournalSettingsStore::append(Journal& j, const QByteArray& line)
{
    // Held until the next sync, which writes every change since the last one in one go: a program killed
    // in between leaves the journal as it was at the last sync, never half of a group of changes.
    j.pending += line;
    ++j.lines;
}

void JournalSettingsStore::compactIfLarge(Journal& j)
{
    if (j.lines < 4 * j.liveValues + 1024)
        return;
    QByteArray bytes;
    qint64 lines = 0;
    for (const auto& section : j.sections)
        for (const auto& kv : section.second) {
            bytes += setLine(section.first, kv.first, kv.second);
            ++lines;
        }
    QString error;
    if (!WriteWholeFile(j.file.fileName(), bytes, error))
        return; // the old journal stays complete and in use
    j.file.close();
    j.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    j.lines = lines;
}

QString JournalSettingsStore::value(const QString& application, const QString& section, const QString& key,
                                    const QString& def) const
{
    const Journal& j = journalFor(application);
    const auto s = j.sections.find(section);
    if (s == j.sections.end())
        return def;
    const auto v = s->second.find(key);
    return v == s->second.end() ? def : v->second;
}

void JournalSettingsStore::setValue(const QString& application, const QString& section, const QString& key,
                                    const QString& value)
{
    Journal& j = journalFor(application);
    const auto inserted = j.sections[section].insert_or_assign(key, value);
    if (inserted.second)
        ++j.liveValues;
    append(j, setLine(section, key, value));
}

bool JournalSettingsStore::contains(const QString& application, const QString& section,
                                    const QString& key) const
{
    const Journal& j = journalFor(application);
    const auto s = j.sections.find(section);
    return s != j.sections.end() && s->second.count(key) > 0;
}

void JournalSettingsStore::removeKey(const QString& application, const QString& section, const QString& key)
{
    Journal& j = journalFor(application);
    auto s = j.sections.find(section);
    if (s == j.sections.end() || s->second.erase(key) == 0)
        return;
    --j.liveValues;
    append(j, "D\t" + escapeField(section) + '\t' + escapeField(key) + '\n');
}

void JournalSettingsStore::removeSection(const QString& application, const QString& section)
{
    Journal& j = journalFor(application);
    auto s = j.sections.find(section);
    if (s == j.sections.end())
        return;
    j.liveValues -= static_cast<qint64>(s->second.size());
    j.sections.erase(s);
    append(j, "X\t" + escapeField(section) + '\n');
}

QStringList JournalSettingsStore::keys(const QString& application, const QString& section) const
{
    const Journal& j = journalFor(application);
    QStringList out;
    const auto s = j.sections.find(section);
    if (s != j.sections.end())
        for (const auto& kv : s->second)
            out.append(kv.first);
    return out;
}

void JournalSettingsStore::sync()
{
    for (auto& entry : m_journals) {
        Journal& j = *entry.second;
        if (j.pending.isEmpty())
            continue;
        if (j.file.isOpen())
            j.file.write(j.pending);
        j.pending.clear();
        compactIfLarge(j);
    }
}

qint64 JournalSettingsStore::journalLines(const QString& application) const
{
    return journalFor(application).lines;
}
