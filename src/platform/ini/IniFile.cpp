#include "platform/ini/IniFile.h"

#include "platform/os/SafeFile.h"

#include "platform/text/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// ---- names without regard to case ----

struct CaseInsensitiveHash {
    using is_transparent = void;
    size_t operator()(QStringView s) const noexcept {
        size_t h = 1469598103934665603ull;
        for (QChar c : s) {
            h ^= QChar::toCaseFolded(c.unicode());
            h *= 1099511628211ull;
        }
        return h;
    }
    size_t operator()(const QString& s) const noexcept { return (*this)(QStringView(s)); }
};

struct CaseInsensitiveEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept {
        return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
    }
};

bool sameName(QStringView a, QStringView b) { return CaseInsensitiveEqual()(a, b); }

template <typename T>
using NameMap = std::unordered_map<QString, T, CaseInsensitiveHash, CaseInsensitiveEqual>;

// ---- one line of the format ----

struct Line {
    enum Type { Blank, Comment, Section, Key, Other } type = Blank;
    QStringView name;  // section or key name, trimmed
    QStringView value; // key value, trimmed, quotes kept
};

Line classify(QStringView raw) {
    Line line;
    const QStringView t = raw.trimmed();
    if (t.isEmpty())
        return line;
    if (t[0] == u';') {
        line.type = Line::Comment;
        return line;
    }
    if (t[0] == u'[') {
        const qsizetype close = t.indexOf(u']');
        if (close > 0) {
            line.type = Line::Section;
            line.name = t.sliced(1, close - 1).trimmed();
            return line;
        }
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq > 0) {
        const QStringView name = t.left(eq).trimmed();
        if (!name.isEmpty()) {
            line.type = Line::Key;
            line.name = name;
            line.value = t.sliced(eq + 1).trimmed();
            return line;
        }
    }
    line.type = Line::Other;
    line.name = t;
    return line;
}

} // namespace

QString IniFile::storedValue(const QString& value) {
    if (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()))
        return u'"' + value + u'"';
    return value;
}

namespace {

QString stripQuotes(QStringView v) {
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.sliced(1, v.size() - 2).toString();
    return v.toString();
}

// ---- the parsed form kept for reading ----

struct Entry {
    QString name;  // key name; for a line without '=' the line itself
    QString value; // trimmed, quotes kept
    bool isKey = true;
};

struct SectionData {
    QString name;
    std::vector<Entry> entries;
    NameMap<int> keys; // first entry of each key
};

struct IniData {
    std::vector<SectionData> sections; // file order, first of duplicates only
    NameMap<int> index;
};

std::shared_ptr<const IniData> parse(const QByteArray& raw) {
    auto data = std::make_shared<IniData>();
    const QString text = TextCodec::fromCp932(raw);
    SectionData* current = nullptr;
    bool skipping = true; // lines before the first section, or of a duplicate section
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const Line line = classify(QStringView(text).sliced(start, end - start));
        start = end + 1;
        switch (line.type) {
        case Line::Section: {
            const auto found = data->index.find(line.name);
            if (found != data->index.end()) {
                skipping = true;
                current = nullptr;
                break;
            }
            data->index.emplace(line.name.toString(), int(data->sections.size()));
            data->sections.push_back(SectionData{line.name.toString(), {}, {}});
            current = &data->sections.back();
            skipping = false;
            break;
        }
        case Line::Key:
            if (skipping)
                break;
            current->entries.push_back(Entry{line.name.toString(), line.value.toString(), true});
            current->keys.try_emplace(current->entries.back().name, int(current->entries.size() - 1));
            break;
        case Line::Other:
            if (!skipping)
                current->entries.push_back(Entry{line.name.toString(), QString(), false});
            break;
        case Line::Blank:
        case Line::Comment:
            break;
        }
    }
    return data;
}

// ---- the cache of parsed files ----

struct Stamp {
    bool exists = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const Stamp&) const = default;
};

qint64 nanoseconds(const struct timespec& ts) { return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec; }

Stamp stampOf(const struct stat& st) {
    return Stamp{true,
                 qint64(st.st_size),
                 nanoseconds(st.st_mtim),
                 nanoseconds(st.st_ctim),
                 quint64(st.st_ino),
                 quint64(st.st_dev)};
}

Stamp statPath(const QByteArray& path) {
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return Stamp{};
    return stampOf(st);
}

// Reads the whole file; the stamp is that of the file actually read.
bool readFile(const QByteArray& path, QByteArray* bytes, Stamp* stamp) {
    bytes->clear();
    *stamp = Stamp{};
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    *stamp = stampOf(st);
    bytes->resize(qsizetype(st.st_size));
    qsizetype done = 0;
    for (;;) {
        if (done == bytes->size())
            bytes->resize(done + 4096); // the file grew while we read it
        const ssize_t n = ::read(fd, bytes->data() + done, size_t(bytes->size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        done += n;
    }
    bytes->resize(done);
    ::close(fd);
    return true;
}

qint64 wallClockNs() {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return nanoseconds(ts);
}

// File systems stamp changes with a coarse clock: a change made within the same tick as
// an earlier one may leave every stamp equal. Stamps younger than this are not trusted;
// the bytes are compared instead.
constexpr qint64 kStampTrustNs = 200'000'000;

// A file's stamps are looked at again at most this often. Reading many keys in a row
// costs one look at the file, not one system call per key; a change made by another
// program is seen at most this much later. Writes through this engine are seen at once.
constexpr qint64 kRecheckNs = 1'000'000;

qint64 steadyClockNs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return nanoseconds(ts);
}

struct CacheEntry {
    QByteArray localPath;
    qint64 checkedAt = 0; // steady clock
    Stamp stamp;
    bool trusted = false;
    QByteArray bytes; // kept while the stamp is not trusted
    std::shared_ptr<const IniData> data;
};

std::mutex g_cacheMutex;
std::unordered_map<QString, CacheEntry> g_cache;
constexpr size_t kCacheLimit = 128;

bool isTrustworthy(const Stamp& stamp) {
    return !stamp.exists || wallClockNs() - stamp.mtimeNs > kStampTrustNs;
}

std::shared_ptr<const IniData> emptyData() {
    static const auto empty = std::make_shared<const IniData>();
    return empty;
}

std::shared_ptr<const IniData> load(const QString& path) {
    std::lock_guard guard(g_cacheMutex);
    auto it = g_cache.find(path);
    if (it == g_cache.end()) {
        if (g_cache.size() >= kCacheLimit)
            g_cache.clear();
        it = g_cache.emplace(path, CacheEntry{QFile::encodeName(path), 0, {}, false, {}, nullptr}).first;
    }
    CacheEntry& e = it->second;
    const qint64 checkTime = steadyClockNs();
    if (e.data && checkTime - e.checkedAt < kRecheckNs)
        return e.data;
    if (e.data) {
        e.checkedAt = checkTime;
        const Stamp now = statPath(e.localPath);
        if (now == e.stamp && e.trusted)
            return e.data;
        if (now == e.stamp) {
            QByteArray bytes;
            Stamp read;
            if (readFile(e.localPath, &bytes, &read) && read == e.stamp && bytes == e.bytes) {
                if (isTrustworthy(e.stamp)) {
                    e.trusted = true;
                    e.bytes.clear();
                }
                return e.data;
            }
        }
    }
    QByteArray bytes;
    Stamp read;
    if (!readFile(e.localPath, &bytes, &read)) {
        e.data.reset();
        return emptyData(); // unreadable: read as missing, parse again next time
    }
    e.checkedAt = checkTime;
    e.stamp = read;
    e.data = read.exists ? parse(bytes) : emptyData();
    e.trusted = isTrustworthy(read);
    e.bytes = e.trusted ? QByteArray() : bytes;
    return e.data;
}

void forgetPath(const QString& path) {
    std::lock_guard guard(g_cacheMutex);
    g_cache.erase(path);
}

const SectionData* findSection(const IniData& data, QStringView section) {
    const auto it = data.index.find(section);
    return it == data.index.end() ? nullptr : &data.sections[size_t(it->second)];
}

const Entry* findKey(const IniData& data, QStringView section, QStringView key) {
    const SectionData* s = findSection(data, section);
    if (!s)
        return nullptr;
    const auto it = s->keys.find(key);
    return it == s->keys.end() ? nullptr : &s->entries[size_t(it->second)];
}

// ---- editing ----
//
// A write changes only its own lines: every other line keeps its bytes and its line
// end as stored, even when they are not CP932 (a line saved as UTF-8, stray bytes).
// Lines are decoded only to find sections and keys; new and changed lines are encoded.

struct TextLine {
    QString text;     // decoded, for finding sections and keys
    QByteArray bytes; // as stored, without the line end
    QByteArray end;   // the line end as stored; empty for a last line without one
};

struct Text {
    QList<TextLine> lines;
    QByteArray eol; // line end of new lines: the file's own (CR LF for a new file)
};

Text splitText(const QByteArray& raw) {
    Text t;
    t.eol = raw.contains("\r\n") ? QByteArray("\r\n") : raw.contains('\n') ? QByteArray("\n") : QByteArray("\r\n");
    qsizetype start = 0;
    while (start < raw.size()) {
        qsizetype end = raw.indexOf('\n', start);
        TextLine line;
        if (end < 0) {
            end = raw.size();
        } else {
            line.end = QByteArray("\n");
        }
        qsizetype stop = end;
        if (!line.end.isEmpty() && stop > start && raw[stop - 1] == '\r') {
            --stop;
            line.end = QByteArray("\r\n");
        }
        line.bytes = raw.sliced(start, stop - start);
        line.text = TextCodec::fromCp932(line.bytes);
        t.lines.append(std::move(line));
        start = end + 1;
    }
    return t;
}

QByteArray joinText(const Text& t) {
    QByteArray out;
    qsizetype size = 0;
    for (const TextLine& line : t.lines)
        size += line.bytes.size() + line.end.size();
    out.reserve(size);
    for (const TextLine& line : t.lines) {
        out += line.bytes;
        out += line.end;
    }
    return out;
}

// Puts new text into a line; its line end stays.
void setLine(TextLine& line, const QString& text) {
    line.text = text;
    line.bytes = TextCodec::toCp932(text);
}

// Inserts a new line before position pos. A last line without a line end before it
// gets the file's line end, so that the new line starts a line of its own.
void insertLine(Text& t, qsizetype pos, const QString& text) {
    if (pos > 0 && t.lines[pos - 1].end.isEmpty())
        t.lines[pos - 1].end = t.eol;
    TextLine line;
    setLine(line, text);
    line.end = t.eol;
    t.lines.insert(pos, std::move(line));
}

void appendLine(Text& t, const QString& text) { insertLine(t, t.lines.size(), text); }

// [header, end) of the first section of that name; header -1 when missing.
std::pair<qsizetype, qsizetype> sectionRange(const Text& t, QStringView section) {
    qsizetype header = -1;
    for (qsizetype i = 0; i < t.lines.size(); ++i) {
        const Line line = classify(t.lines[i].text);
        if (line.type != Line::Section)
            continue;
        if (header >= 0)
            return {header, i};
        if (sameName(line.name, section))
            header = i;
    }
    return {header, t.lines.size()};
}

// The position after the last non-blank line of a section.
qsizetype endOfContent(const Text& t, qsizetype header, qsizetype end) {
    qsizetype i = end;
    while (i > header + 1 && t.lines[i - 1].text.trimmed().isEmpty())
        --i;
    return i;
}

void appendSection(Text& t, QStringView section) {
    if (!t.lines.isEmpty() && !t.lines.last().text.trimmed().isEmpty())
        appendLine(t, QString());
    appendLine(t, u'[' + section.toString() + u']');
}

// Sets key=value in the text (a changed key keeps its line, a new key goes after the
// last line of its section, a new section at the end). Whether the text changed.
bool setKey(Text& t, QStringView section, QStringView key, const QString& given) {
    const QString value = IniFile::storedValue(given);
    auto [header, end] = sectionRange(t, section);
    if (header < 0) {
        appendSection(t, section);
        appendLine(t, key.toString() + u'=' + value);
        return true;
    }
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line l = classify(t.lines[i].text);
        if (l.type == Line::Key && sameName(l.name, key)) {
            const QString changed = l.name.toString() + u'=' + value;
            if (t.lines[i].bytes == TextCodec::toCp932(changed))
                return false;
            setLine(t.lines[i], changed);
            return true;
        }
    }
    insertLine(t, endOfContent(t, header, end), key.toString() + u'=' + value);
    return true;
}

// Removes the key's line from the text. Whether the text changed.
bool removeKey(Text& t, QStringView section, QStringView key) {
    auto [header, end] = sectionRange(t, section);
    if (header < 0)
        return false;
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line l = classify(t.lines[i].text);
        if (l.type == Line::Key && sameName(l.name, key)) {
            t.lines.removeAt(i);
            return true;
        }
    }
    return false;
}

std::mutex g_writeMutex; // threads of this process; other processes meet at the lock file

// Runs one change on the file under its lock. change returns whether it changed the
// text; create says whether a missing file may be created.
bool modify(const QString& path, bool create, const std::function<bool(Text&)>& change) {
    std::lock_guard writeGuard(g_writeMutex);
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return false;
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return false;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(20000))
        return false;

    Text text;
    QByteArray bytes;
    Stamp stamp;
    if (!readFile(QFile::encodeName(path), &bytes, &stamp))
        return false;
    if (!stamp.exists && !create)
        return true;
    text = splitText(bytes);
    if (!change(text))
        return true;

    bool ok = true;
    try {
        SafeFile::write(path, joinText(text), QStringLiteral("IniFile"));
        // A save killed between linking its new content beside the file and the rename
        // left a whole copy there; under the lock, an old one is no save still going on.
        SafeFile::removeLeftoversBeside(path);
    } catch (const VbError&) {
        ok = false;
    }
    forgetPath(path);
    return ok;
}

// A section or key name as given by a caller: the blanks around it are dropped, as
// they are around the names in the file, so that " K " reads and writes the line K.
QStringView nameOf(QStringView name) { return name.trimmed(); }

// A default text without its trailing spaces, as the profile functions return it.
QString defaultOf(const QString& def) {
    qsizetype n = def.size();
    while (n > 0 && def[n - 1] == u' ')
        --n;
    return n == def.size() ? def : def.left(n);
}

} // namespace

namespace IniFile {

std::optional<QString> value(const QString& path, QStringView section, QStringView key) {
    const auto data = load(path);
    const Entry* e = findKey(*data, nameOf(section), nameOf(key));
    if (!e)
        return std::nullopt;
    return stripQuotes(e->value);
}

QString readString(const QString& path, QStringView section, QStringView key, const QString& def) {
    std::optional<QString> v = value(path, section, key);
    return v ? *v : defaultOf(def);
}

int leadingInt(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 n = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        n = n * 10 + (text[i].unicode() - u'0');
        if (n > qint64(INT_MAX) + 1)
            n = qint64(INT_MAX) + 1;
    }
    if (negative)
        n = -n;
    return int(qBound(qint64(INT_MIN), n, qint64(INT_MAX)));
}

int readInt(const QString& path, QStringView section, QStringView key, int def) {
    const std::optional<QString> v = value(path, section, key);
    if (!v || v->isEmpty())
        return def;
    return leadingInt(*v);
}

bool writeString(const QString& path, QStringView section, QStringView key, const QString& value) {
    return modify(path, true, [&](Text& t) { return setKey(t, nameOf(section), nameOf(key), value); });
}

bool deleteKey(const QString& path, QStringView section, QStringView key) {
    return modify(path, false, [&](Text& t) { return removeKey(t, nameOf(section), nameOf(key)); });
}

// Whether the file already holds every key with its value and none of the keys to
// remove: then there is nothing to write, and no lock to take.
static bool holdsAll(const QString& path, QStringView section, const QList<std::pair<QString, std::optional<QString>>>& keys) {
    const auto data = load(path);
    for (const auto& [key, value] : keys) {
        const Entry* e = findKey(*data, nameOf(section), nameOf(key));
        if (value ? (e == nullptr || !e->isKey || e->value != storedValue(*value) || e->name != nameOf(key)) : e != nullptr)
            return false;
    }
    return true;
}

bool sameSectionName(QStringView a, QStringView b) { return sameName(nameOf(a), nameOf(b)); }

bool writeKeys(const QString& path, QStringView section, const QList<std::pair<QString, std::optional<QString>>>& keys) {
    if (!keys.isEmpty() && holdsAll(path, section, keys))
        return true;
    return modify(path, true, [&](Text& t) {
        bool changed = false;
        const QStringView name = nameOf(section);
        for (const auto& [key, value] : keys)
            changed = (value ? setKey(t, name, nameOf(key), *value) : removeKey(t, name, nameOf(key))) || changed;
        return changed;
    });
}

Claim claimKey(const QString& path, QStringView section, QStringView key, const QString& value) {
    if (holdsAll(path, section, {{key.toString(), value}}))
        return Claim::Taken;
    QString holder;
    const bool written = modify(path, true, [&](Text& t) {
        const auto [header, end] = sectionRange(t, nameOf(section));
        for (qsizetype i = header + 1; header >= 0 && i < end; ++i) {
            const Line l = classify(t.lines[i].text);
            if (l.type == Line::Key && sameName(l.name, nameOf(key))) {
                const QString held = stripQuotes(l.value);
                if (!held.isEmpty() && held != value) {
                    holder = held;
                    return false;
                }
                break;
            }
        }
        return setKey(t, nameOf(section), nameOf(key), value);
    });
    if (!holder.isEmpty())
        return Claim::Held;
    return written ? Claim::Taken : Claim::Refused;
}

bool deleteSection(const QString& path, QStringView section) {
    return modify(path, false, [&](Text& t) {
        auto [header, end] = sectionRange(t, nameOf(section));
        if (header < 0)
            return false;
        t.lines.remove(header, end - header);
        return true;
    });
}

QStringList sectionNames(const QString& path) {
    const auto data = load(path);
    QStringList names;
    names.reserve(qsizetype(data->sections.size()));
    for (const SectionData& s : data->sections)
        names.append(s.name);
    return names;
}

QStringList sectionLines(const QString& path, QStringView section) {
    const auto data = load(path);
    QStringList lines;
    if (const SectionData* s = findSection(*data, nameOf(section))) {
        for (const Entry& e : s->entries)
            lines.append(e.isKey ? e.name + u'=' + e.value : e.name);
    }
    return lines;
}

QList<std::pair<QString, QString>> sectionEntries(const QString& path, QStringView section) {
    const auto data = load(path);
    QList<std::pair<QString, QString>> entries;
    if (const SectionData* s = findSection(*data, nameOf(section))) {
        for (const Entry& e : s->entries) {
            if (!e.isKey)
                continue;
            const auto first = s->keys.find(e.name);
            if (&s->entries[size_t(first->second)] == &e)
                entries.append({e.name, stripQuotes(e.value)});
        }
    }
    return entries;
}

bool writeSection(const QString& path, QStringView section, const QStringList& lines) {
    return modify(path, true, [&](Text& t) {
        auto [header, end] = sectionRange(t, nameOf(section));
        if (header < 0) {
            appendSection(t, nameOf(section));
            for (const QString& line : lines)
                appendLine(t, line);
            return true;
        }
        const qsizetype contentEnd = endOfContent(t, header, end);
        t.lines.remove(header + 1, contentEnd - header - 1);
        for (qsizetype i = 0; i < lines.size(); ++i)
            insertLine(t, header + 1 + i, lines[i]);
        return true;
    });
}

void forget(const QString& path) { forgetPath(path); }

void clearCache() {
    std::lock_guard guard(g_cacheMutex);
    g_cache.clear();
}

void requireWritten(bool written, const QString& procedure) {
    if (!written)
        throw VbError(75, VbError::describe(75), procedure);
}

} // namespace IniFile
