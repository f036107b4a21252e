#include "JournalSettingsStore.h"

#include "IniSettingsStore.h"
#include "WriteWholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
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
    QByteArray utf8 = text.toUtf8();
    if (std::none_of(utf8.cbegin(), utf8.cend(),
                     [](char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; }))
        return utf8;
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

// Appends a field to `out`, escaped as escapeField does, without a copy of its own where it is plain ASCII
// with nothing to escape (as stored rows mostly are).
void appendEscaped(QByteArray& out, const QString& text)
{
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar ch) {
        const char16_t u = ch.unicode();
        return u < 0x80 && u != '\\' && u != '\t' && u != '\n' && u != '\r';
    });
    if (!plain) {
        out += escapeField(text);
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    for (const QChar ch : text)
        *to++ = static_cast<char>(ch.unicode());
}

// Appends the line that sets a key to `out`.
void appendSetLine(QByteArray& out, const QString& section, const QString& key, const QString& value)
{
    out += "S\t";
    appendEscaped(out, section);
    out += '\t';
    appendEscaped(out, key);
    out += '\t';
    appendEscaped(out, value);
    out += '\n';
}

QByteArray setLine(const QString& section, const QString& key, const QString& value)
{
    QByteArray line;
    appendSetLine(line, section, key, value);
    return line;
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

// Calls `apply` with the fields of every line of `data` that counts: a line outside a group at once, the
// lines of a group when its end line is read. A group without an end, and a last line without a line end, are
// writes that never finished: they do not count. Returns the bytes that hold complete lines and groups, and
// adds the lines read to `lines`.
template <typename Apply> qint64 forEachLine(const QByteArray& data, qint64& lines, Apply apply)
{
    std::vector<QByteArray> group;
    bool inGroup = false;
    qint64 complete = 0;
    int start = 0;
    for (int end = data.indexOf('\n'); end >= 0; end = data.indexOf('\n', start)) {
        const QByteArray line = data.mid(start, end - start);
        start = end + 1;
        ++lines;
        if (line == kGroupBegin) {
            group.clear();
            inGroup = true;
        } else if (line == kGroupEnd) {
            if (inGroup)
                for (const QByteArray& l : group)
                    apply(l.split('\t'));
            group.clear();
            inGroup = false;
            complete = start;
        } else if (inGroup) {
            group.push_back(line);
        } else {
            apply(line.split('\t'));
            complete = start;
        }
    }
    return complete;
}

// Applies one line to the values of a journal: "S" sets a value, "D" deletes one, "X" a whole section.
// Returns the change in the number of values.
qint64 applyLine(std::map<QString, std::map<QString, QString>>& sections, const QList<QByteArray>& f)
{
    if (f.size() == 4 && f[0] == "S") {
        auto& s = sections[unescapeField(f[1])];
        return s.insert_or_assign(unescapeField(f[2]), unescapeField(f[3])).second ? 1 : 0;
    }
    if (f.size() == 3 && f[0] == "D") {
        auto s = sections.find(unescapeField(f[1]));
        return s == sections.end() ? 0 : -static_cast<qint64>(s->second.erase(unescapeField(f[2])));
    }
    if (f.size() == 2 && f[0] == "X") {
        auto s = sections.find(unescapeField(f[1]));
        if (s == sections.end())
            return 0;
        const auto n = static_cast<qint64>(s->second.size());
        sections.erase(s);
        return -n;
    }
    return 0;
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
    // The system's reason is kept: it says more than the whole-file writer can later (on a read-only file
    // system, that the file "is not writable").
    j.openError = j.fd >= 0 ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    return j.fd >= 0;
}

bool JournalSettingsStore::isTheFileWritten(const Journal& j, const struct stat& st)
{
    return j.identified && st.st_dev == j.device && st.st_ino == j.inode;
}

void JournalSettingsStore::identify(Journal& j, const struct stat& st)
{
    j.identified = true;
    j.device = st.st_dev;
    j.inode = st.st_ino;
}

bool JournalSettingsStore::holdsWhatWasWritten(const Journal& j)
{
    if (j.fd < 0)
        return true; // nothing to append to: the file is written whole in any case
    // Both the handle appended to and the path must lead to the file written: a file moved away keeps its
    // handle (and its link), and one renamed over it is a file of its own, of any length.
    struct stat open = {};
    struct stat atPath = {};
    return ::fstat(j.fd, &open) == 0 && isTheFileWritten(j, open) &&
           ::stat(QFile::encodeName(j.path).constData(), &atPath) == 0 && isTheFileWritten(j, atPath) &&
           atPath.st_size == j.length;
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

    // Lines of a write that never finished are cut off the file, so that later changes do not land behind
    // them.
    const qint64 complete = forEachLine(
        data, j.lines, [&j](const QList<QByteArray>& f) { j.liveValues += applyLine(j.sections, f); });

    if (!openForAppend(j))
        return;
    // The file appended to is the file written from now on. Should it have been changed since it was read,
    // the first sync that finds it other than as long as what was read writes it whole from the values read.
    struct stat st = {};
    if (::fstat(j.fd, &st) == 0)
        identify(j, st);
    j.size = data.size();
    if (complete < j.size) {
        if (::ftruncate(j.fd, complete) == 0 && ::fdatasync(j.fd) == 0)
            j.size = complete;
        else
            j.stale = true;
    }
    j.length = j.size;
}

void JournalSettingsStore::append(Journal& j, const QByteArray& line)
{
    // Held until the next sync, which writes every change since the last one in one go.
    j.pending += line;
    ++j.pendingLines;
    ++j.lines;
}

bool JournalSettingsStore::readBack(const Journal& j, const QString& section, Section& values,
                                    QString& error) const
{
    std::map<QString, Section> one;
    const QByteArray name = escapeField(section);
    // A section removed (or begun anew) by a change not yet in the file needs nothing from the file.
    bool afterFile = false;
    bool begunAnew = false;
    const auto apply = [&](const QList<QByteArray>& f) {
        if (f.size() < 2 || f[1] != name)
            return;
        applyLine(one, f);
        if (afterFile && f[0] == "X")
            begunAnew = true;
    };
    QByteArray data;
    bool whole = true;
    if (j.size > 0) {
        // The file opened is checked, not its path: only the file the store wrote is read from, and only
        // while it is as long as the store left it.
        QFile file(j.path);
        struct stat st = {};
        if (!file.open(QIODevice::ReadOnly) || ::fstat(file.handle(), &st) != 0) {
            whole = false;
            error = QString::fromLocal8Bit(std::strerror(errno));
        } else if (!isTheFileWritten(j, st)) {
            whole = false;
            error = QStringLiteral("The file was moved or replaced");
        } else {
            data = file.read(j.size);
            if (data.size() < j.size || st.st_size < j.length) {
                whole = false;
                error = QStringLiteral("The file was cut short");
            } else if (st.st_size > j.length) {
                whole = false;
                error = QStringLiteral("The file was added to");
            }
        }
    }
    qint64 lines = 0;
    forEachLine(data, lines, apply);
    data.clear();
    afterFile = true;
    forEachLine(j.unwritten, lines, apply);
    forEachLine(j.pending, lines, apply);
    auto s = one.find(section);
    values = s == one.end() ? Section() : std::move(s->second);
    return whole || begunAnew;
}

JournalSettingsStore::Section* JournalSettingsStore::inMemory(Journal& j, const QString& section) const
{
    const auto disk = j.onDisk.find(section);
    if (disk != j.onDisk.end()) {
        Section values;
        QString error;
        if (!readBack(j, section, values, error)) {
            // Not taken for the whole section: it stays on the disk only, reported lost, and readers get what
            // could be read.
            j.lost[section] = true;
            j.partial = std::move(values);
            return &j.partial;
        }
        j.lost.erase(section);
        j.liveValues += static_cast<qint64>(values.size()) - disk->second;
        j.onDisk.erase(disk);
        j.rewriting.erase(section);
        if (!values.empty())
            j.sections[section] = std::move(values);
    }
    const auto s = j.sections.find(section);
    return s == j.sections.end() ? nullptr : &s->second;
}

bool JournalSettingsStore::appendPending(Journal& j)
{
    // A group of lines is framed by its begin and end lines, written with it before the flush.
    const bool framed = j.pendingLines > 1;
    const QByteArray begin = kGroupBegin + '\n';
    const QByteArray end = kGroupEnd + '\n';
    const qint64 bytes = j.pending.size() + (framed ? begin.size() + end.size() : 0);
    QString error;
    bool written = (!framed || writeAll(j.fd, begin, error)) && writeAll(j.fd, j.pending, error) &&
                   (!framed || writeAll(j.fd, end, error));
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
        j.size += bytes;
        j.length = j.size;
        j.created = false;
        if (j.pendingLines > 1)
            j.lines += 2;
        return true;
    }
    // What part of the write reached the file is taken back; should even that fail, it is an unfinished
    // group or line, which opening the journal ignores. Either way the file no longer matches the values
    // in memory: from now on it is written whole.
    struct stat st = {};
    if (::ftruncate(j.fd, j.size) == 0) {
        ::fdatasync(j.fd);
        j.length = j.size;
    } else if (::fstat(j.fd, &st) == 0) {
        j.length = st.st_size;
    }
    j.stale = true;
    m_lastError = error;
    return false;
}

bool JournalSettingsStore::writeWhole(Journal& j)
{
    QByteArray bytes;
    qint64 lines = 0;
    std::map<QString, qint64> onDisk;
    const auto write = [&](const QString& name, const Section& values) {
        for (const auto& kv : values) {
            bytes += setLine(name, kv.first, kv.second);
            ++lines;
        }
    };
    for (const auto& section : j.sections)
        write(section.first, section.second);
    QString error;
    // Sections kept on the disk only are read back one at a time, and stay on the disk only. One that cannot
    // be read back whole is not written from what could be read: the old file stays as it is.
    for (const auto& section : j.onDisk) {
        Section values;
        if (!readBack(j, section.first, values, error)) {
            j.lost[section.first] = true;
            j.stale = true;
            m_lastError = error;
            return false;
        }
        onDisk[section.first] = static_cast<qint64>(values.size());
        write(section.first, values);
    }
    WriteStage stage = WriteStage::Create;
    const bool folderMade = makeFolder(m_folder, error);
    const bool written = folderMade && WriteWholeFile(j.path, bytes, error, &stage, WriteDurability::OnDisk);
    if (!written && stage != WriteStage::FolderSync) {
        // The old file stays complete; it is tried again at the next sync. Where the file could not be opened
        // for appending either, the system said why.
        j.stale = true;
        m_lastError =
            folderMade && stage == WriteStage::Create && !j.openError.isEmpty() ? j.openError : error;
        return false;
    }
    // The new file is in place, holding every value and every change so far: from here on the store
    // describes it, whatever fails next. It is the file written from now on (the handle opened again below
    // is checked against it before each append).
    if (j.fd >= 0)
        ::close(j.fd);
    j.fd = -1;
    j.created = false;
    struct stat st = {};
    j.identified = false;
    if (::stat(QFile::encodeName(j.path).constData(), &st) == 0)
        identify(j, st);
    j.size = bytes.size();
    j.length = j.size;
    j.lines = lines;
    j.liveValues = lines;
    j.onDisk = std::move(onDisk);
    j.lost.clear();
    j.unwritten.clear();
    j.pending.clear();
    j.pendingLines = 0;
    const bool reopened = openForAppend(j);
    // A folder not flushed, or a file not open for appending, is put right by writing it whole again at the
    // next sync.
    j.stale = !written || !reopened;
    if (j.stale) {
        m_lastError = written ? j.openError : error;
        return false;
    }
    return true;
}

QString JournalSettingsStore::value(const QString& application, const QString& section, const QString& key,
                                    const QString& def) const
{
    Journal& j = journalFor(application);
    const Section* s = inMemory(j, section);
    if (!s)
        return def;
    const auto v = s->find(key);
    return v == s->end() ? def : v->second;
}

void JournalSettingsStore::setValue(const QString& application, const QString& section, const QString& key,
                                    const QString& value)
{
    Journal& j = journalFor(application);
    const auto disk = j.onDisk.find(section);
    if (disk == j.onDisk.end()) {
        if (j.sections[section].insert_or_assign(key, value).second)
            ++j.liveValues;
    } else if (j.rewriting.count(section)) {
        ++disk->second;
        ++j.liveValues;
    }
    // Written straight into the changes held for the next sync (see append).
    appendSetLine(j.pending, section, key, value);
    ++j.pendingLines;
    ++j.lines;
}

bool JournalSettingsStore::contains(const QString& application, const QString& section,
                                    const QString& key) const
{
    Journal& j = journalFor(application);
    const Section* s = inMemory(j, section);
    return s && s->count(key) > 0;
}

void JournalSettingsStore::removeKey(const QString& application, const QString& section, const QString& key)
{
    Journal& j = journalFor(application);
    Section* s = inMemory(j, section);
    // A section that could not be read back whole may hold the key in the part not read: it is deleted
    // all the same.
    const bool partial = s == &j.partial;
    if (!s || (s->erase(key) == 0 && !partial))
        return;
    if (!partial)
        --j.liveValues;
    append(j, "D\t" + escapeField(section) + '\t' + escapeField(key) + '\n');
}

void JournalSettingsStore::removeSection(const QString& application, const QString& section)
{
    Journal& j = journalFor(application);
    const auto disk = j.onDisk.find(section);
    if (disk != j.onDisk.end()) {
        j.liveValues -= disk->second;
        j.onDisk.erase(disk);
        j.rewriting.erase(section);
    } else {
        auto s = j.sections.find(section);
        if (s == j.sections.end())
            return;
        j.liveValues -= static_cast<qint64>(s->second.size());
        j.sections.erase(s);
    }
    j.lost.erase(section);
    append(j, "X\t" + escapeField(section) + '\n');
}

void JournalSettingsStore::beginSectionRewrite(const QString& application, const QString& section)
{
    removeSection(application, section);
    Journal& j = journalFor(application);
    j.onDisk[section] = 0;
    j.rewriting[section] = true;
}

bool JournalSettingsStore::sectionLost(const QString& application, const QString& section) const
{
    const Journal& j = journalFor(application);
    return j.lost.count(section) > 0;
}

QStringList JournalSettingsStore::keys(const QString& application, const QString& section) const
{
    Journal& j = journalFor(application);
    QStringList out;
    if (const Section* s = inMemory(j, section))
        for (const auto& kv : *s)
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
        // A file removed, moved away, replaced, cut short or grown from outside is not the file written:
        // appending to it would not bring back what was written, or would land behind bytes the store did
        // not write, so it is written whole (which needs every section read back whole).
        if (!holdsWhatWasWritten(j))
            j.stale = true;
        // A journal grown well past its live values is written whole instead, with only those.
        const bool whole = j.stale || j.fd < 0 || j.lines >= 4 * j.liveValues + 1024;
        if (!(whole ? writeWhole(j) : appendPending(j))) {
            ok = false;
            m_writeFailed = true;
            // The file lacks these changes until it is written whole: kept for the sections whose values
            // are on the disk only.
            j.unwritten += j.pending;
        }
        j.pending.clear();
        j.pendingLines = 0;
        j.rewriting.clear();
    }
    return ok;
}

qint64 JournalSettingsStore::journalLines(const QString& application) const
{
    return journalFor(application).lines;
}
