#include "JournalSettingsStore.h"

#include "IniSettingsStore.h"
#include "WriteWholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

SettingsStore* g_installedWorkStore = nullptr;

// A group of changes written by one sync is framed by these lines; opening the journal applies a group only
// when its end line is there.
const QByteArray kGroupBegin = QByteArrayLiteral("B");
const QByteArray kGroupEnd = QByteArrayLiteral("E");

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

// Writes every byte or reports why not (a full disk, a size limit, an input/output error).
bool writeAll(int fd, const QByteArray& bytes, QString& error)
{
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (n == 0) {
            error = QStringLiteral("The disk is full");
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Makes a folder and the folders above it that are missing. On failure error holds the system's reason for
// the folder that could not be made (a read-only disk, no permission, a full disk, a file in the way), not
// the "no such file" that writing into the missing folder would give later.
bool makeFolder(const QString& folder, QString& error)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath()));
    for (qsizetype end = path.indexOf('/', 1);; end = path.indexOf('/', end + 1)) {
        const QByteArray part = end < 0 ? path : path.left(end);
        struct stat st = {};
        if (::stat(part.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                error = QString::fromLocal8Bit(std::strerror(ENOTDIR));
                return false;
            }
        } else if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (end < 0)
            return true;
    }
}

} // namespace

SettingsStore& workStore()
{
    static JournalSettingsStore user(IniSettingsStore::userFolder());
    return g_installedWorkStore ? *g_installedWorkStore : user;
}

void setWorkStore(SettingsStore* store)
{
    g_installedWorkStore = store;
}

JournalSettingsStore::JournalSettingsStore(const QString& folder) : m_folder(folder) {}

JournalSettingsStore::~JournalSettingsStore()
{
    sync();
    for (auto& entry : m_journals)
        if (entry.second->fd >= 0)
            ::close(entry.second->fd);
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
        j->path = fileName(application);
        load(*j);
        it = m_journals.emplace(application, std::move(j)).first;
    }
    return *it->second;
}

bool JournalSettingsStore::openForAppend(Journal& j) const
{
    j.fd = ::open(QFile::encodeName(j.path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    return j.fd >= 0;
}

void JournalSettingsStore::load(Journal& j) const
{
    QString ignored; // told at the first sync, which makes the folder again
    makeFolder(m_folder, ignored);
    QByteArray data;
    QFile file(j.path);
    j.created = !file.exists();
    if (file.open(QIODevice::ReadOnly)) {
        data = file.readAll();
        file.close();
    }

    const auto apply = [&j](const QByteArray& line) {
        const QList<QByteArray> f = line.split('\t');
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
    };

    // Lines outside a group apply at once, those of a group when its end line is read. A group without an
    // end, and a last line without a line end, are writes that never finished: they are dropped, and cut
    // off the file so that later changes do not land behind them.
    std::vector<QByteArray> group;
    bool inGroup = false;
    qint64 complete = 0;
    int start = 0;
    for (int end = data.indexOf('\n'); end >= 0; end = data.indexOf('\n', start)) {
        const QByteArray line = data.mid(start, end - start);
        start = end + 1;
        ++j.lines;
        if (line == kGroupBegin) {
            group.clear();
            inGroup = true;
        } else if (line == kGroupEnd) {
            if (inGroup)
                for (const QByteArray& l : group)
                    apply(l);
            group.clear();
            inGroup = false;
            complete = start;
        } else if (inGroup) {
            group.push_back(line);
        } else {
            apply(line);
            complete = start;
        }
    }

    if (!openForAppend(j))
        return;
    j.size = data.size();
    if (complete < j.size) {
        if (::ftruncate(j.fd, complete) == 0 && ::fdatasync(j.fd) == 0)
            j.size = complete;
        else
            j.stale = true;
    }
}

void JournalSettingsStore::append(Journal& j, const QByteArray& line)
{
    // Held until the next sync, which writes every change since the last one in one go.
    j.pending += line;
    ++j.pendingLines;
    ++j.lines;
}

bool JournalSettingsStore::appendPending(Journal& j)
{
    const QByteArray bytes =
        j.pendingLines > 1 ? kGroupBegin + '\n' + j.pending + kGroupEnd + '\n' : j.pending;
    QString error;
    bool written = writeAll(j.fd, bytes, error);
    if (written && ::fdatasync(j.fd) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        written = false;
    }
    // A new file's folder entry (and the folder's own, should it be new too) goes to the disk with its first
    // change.
    if (written && j.created &&
        !(SyncFolder(m_folder, error) && SyncFolder(QFileInfo(m_folder).absolutePath(), error)))
        written = false;
    if (written) {
        j.size += bytes.size();
        j.created = false;
        if (j.pendingLines > 1)
            j.lines += 2;
        return true;
    }
    // What part of the write reached the file is taken back; should even that fail, it is an unfinished
    // group or line, which opening the journal ignores. Either way the file no longer matches the values
    // in memory: from now on it is written whole.
    if (::ftruncate(j.fd, j.size) == 0)
        ::fdatasync(j.fd);
    j.stale = true;
    m_lastError = error;
    return false;
}

bool JournalSettingsStore::writeWhole(Journal& j)
{
    QByteArray bytes;
    qint64 lines = 0;
    for (const auto& section : j.sections)
        for (const auto& kv : section.second) {
            bytes += setLine(section.first, kv.first, kv.second);
            ++lines;
        }
    QString error;
    if (!makeFolder(m_folder, error) ||
        !WriteWholeFile(j.path, bytes, error, nullptr, WriteDurability::OnDisk)) {
        // The old file stays complete; it is tried again at the next sync.
        j.stale = true;
        m_lastError = error;
        return false;
    }
    if (j.fd >= 0)
        ::close(j.fd);
    j.created = false;
    j.stale = !openForAppend(j);
    if (j.stale) {
        m_lastError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    j.size = bytes.size();
    j.lines = lines;
    return true;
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

bool JournalSettingsStore::sync()
{
    bool ok = true;
    m_lastError.clear();
    for (auto& entry : m_journals) {
        Journal& j = *entry.second;
        if (j.pending.isEmpty() && !j.stale)
            continue;
        // A journal grown well past its live values is written whole instead, with only those.
        const bool whole = j.stale || j.fd < 0 || j.lines >= 4 * j.liveValues + 1024;
        if (!(whole ? writeWhole(j) : appendPending(j))) {
            ok = false;
            m_writeFailed = true;
        }
        j.pending.clear();
        j.pendingLines = 0;
    }
    return ok;
}

qint64 JournalSettingsStore::journalLines(const QString& application) const
{
    return journalFor(application).lines;
}
