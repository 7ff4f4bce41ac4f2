// Lists the Qt widget classes the code under src/ creates or subclasses, with the number of
// files using each, and checks the list against the controls' contract.
//
// A file uses a class when it
//  - creates one: `new X(...)`, `std::make_unique<X>` / `make_shared<X>`, a variable or member
//    `X name;` / `X name(...)` / `X name{...}`, or one of a dialog class's static functions that
//    show one (`QMessageBox::information`, `QFileDialog::getOpenFileName`, `QInputDialog::getText`,
//    `QColorDialog::getColor`, `QFontDialog::getFont`, ...);
//  - declares a class deriving from it (`class Y : public X`, `using Y = T<X>`);
//  - names a control of the form builder in a token (a text "k:name..." in a file that includes
//    ui/FormTokens.h): the class ui/FormTokens.cpp creates for that kind (its `case 'k':`).
// A shared wrapper is a class declared under src/platform/, src/ui/ or src/core/input/ that derives,
// directly or through other classes of src/, from a Qt widget class; a file using a wrapper
// uses the wrapper and the Qt class it is built on (the nearest Qt widget class among its
// bases). The project's other widget classes (the windows) count for the classes they derive
// from, in the file that declares them.
//
// The contract (src/platform/controls/CONTRACT.md) has rows for a class when a cell of the
// column "classes" of any row of any table, or of the column "class" of the table of its
// section "Classes", names it as a whole word ("QComboBox/VbComboBox plain" names both; "all",
// "message box" or "grid" name none). Every class of the inventory, Qt's and the wrappers,
// needs rows.
//
// The list checked in beside the contract (src/platform/controls/WIDGETS.txt) must name the
// same classes as the code: a class that came or went makes the check fail until the list is
// written again (--write). The numbers of files are written with it; a number that moved only
// is reported, it does not fail the check.
//
// Usage: q5tav_widget_inventory <src folder> [--write] [--contract <file>] [--list <file>]
// Exits 1 when a class has no rows, the list names other classes than the code, or the code
// creates or derives from a Qt class this tool does not know (add it to kQtWidgets or
// kQtOthers below).

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Qt's widget classes.
const std::set<std::string> kQtWidgets = {
    "QWidget", "QDialog", "QMainWindow", "QFrame", "QAbstractScrollArea", "QScrollArea",
    "QAbstractItemView", "QTableView", "QTreeView", "QListView", "QColumnView", "QTableWidget",
    "QTreeWidget", "QListWidget", "QHeaderView", "QLabel", "QLineEdit", "QTextEdit",
    "QTextBrowser", "QPlainTextEdit", "QAbstractButton", "QPushButton", "QToolButton",
    "QCheckBox", "QRadioButton", "QCommandLinkButton", "QComboBox", "QFontComboBox",
    "QAbstractSpinBox", "QSpinBox", "QDoubleSpinBox", "QDateTimeEdit", "QDateEdit", "QTimeEdit",
    "QGroupBox", "QTabWidget", "QTabBar", "QStackedWidget", "QSplitter", "QSplitterHandle",
    "QToolBar", "QStatusBar", "QMenu", "QMenuBar", "QGraphicsView", "QCalendarWidget",
    "QProgressBar", "QAbstractSlider", "QSlider", "QScrollBar", "QDial", "QDockWidget",
    "QMdiArea", "QMdiSubWindow", "QWizard", "QWizardPage", "QMessageBox", "QErrorMessage",
    "QFileDialog", "QInputDialog", "QProgressDialog", "QColorDialog", "QFontDialog",
    "QPrintPreviewWidget", "QPrintPreviewDialog", "QPrintDialog", "QPageSetupDialog",
    "QAbstractPrintDialog", "QVideoWidget", "QToolBox", "QLCDNumber", "QKeySequenceEdit",
    "QRubberBand", "QSizeGrip", "QSplashScreen", "QFocusFrame", "QDialogButtonBox",
    "QOpenGLWidget", "QWebEngineView", "QQuickWidget", "QSvgWidget", "QUndoView",
    "QDesktopWidget"};

// Qt classes that are no widgets, as far as the code creates or derives from them.
const std::set<std::string> kQtOthers = {
    "QObject", "QApplication", "QCoreApplication", "QGuiApplication", "QLayout", "QBoxLayout",
    "QHBoxLayout", "QVBoxLayout", "QGridLayout", "QFormLayout", "QStackedLayout", "QSpacerItem",
    "QLayoutItem", "QWidgetItem", "QTimer", "QButtonGroup", "QAction", "QActionGroup",
    "QWidgetAction", "QShortcut", "QTreeWidgetItem", "QTableWidgetItem", "QListWidgetItem",
    "QStandardItem", "QStandardItemModel", "QStringListModel", "QFileSystemModel",
    "QAbstractItemModel", "QAbstractTableModel", "QAbstractListModel", "QIdentityProxyModel",
    "QSortFilterProxyModel", "QAbstractProxyModel", "QItemSelectionModel", "QStyledItemDelegate",
    "QItemDelegate", "QAbstractItemDelegate", "QProxyStyle", "QCommonStyle", "QStyle",
    "QValidator", "QIntValidator", "QDoubleValidator", "QRegularExpressionValidator",
    "QCompleter", "QTranslator", "QPropertyAnimation", "QVariantAnimation",
    "QGraphicsOpacityEffect", "QGraphicsEffect", "QGraphicsScene", "QTextDocument",
    "QSyntaxHighlighter", "QFileIconProvider", "QAbstractFileIconProvider", "QFontMetrics",
    "QFontMetricsF", "QFile", "QSaveFile", "QLockFile", "QBuffer", "QIODevice", "QProcess",
    "QThread", "QEventLoop", "QSettings", "QTemporaryFile", "QTemporaryDir", "QSocketNotifier",
    "QFileSystemWatcher", "QTcpSocket", "QSslSocket", "QTcpServer", "QUdpSocket",
    "QNetworkAccessManager", "QLocalServer", "QLocalSocket", "QAudioSink", "QAudioOutput",
    "QAudioSource", "QMediaPlayer", "QMediaCaptureSession", "QSoundEffect", "QSystemTrayIcon",
    "QWebEnginePage", "QWebEngineProfile", "QWebEngineUrlRequestInterceptor",
    "QWebEngineUrlSchemeHandler", "QMimeData", "QDrag", "QClipboard", "QPrinter", "QPainter",
    "QPdfWriter", "QTextEdit::ExtraSelection", "QEvent", "QKeyEvent", "QMouseEvent",
    "QWheelEvent", "QFocusEvent", "QRunnable", "QThreadPool", "QSignalMapper", "QWindow",
    "QOffscreenSurface", "QOpenGLContext", "QMovie", "QImageReader", "QImageWriter",
    "QStyleHints", "QAccessibleWidget", "QObjectCleanupHandler", "QPointer", "QTextStream",
    "QDataStream", "QElapsedTimer", "QBasicTimer", "QSharedMemory", "QSystemSemaphore"};

// The dialog classes whose static functions show one.
bool showsDialog(const std::string& cls, const std::string& function)
{
    if (cls == "QMessageBox")
        return function == "information" || function == "warning" || function == "critical"
               || function == "question" || function == "about" || function == "aboutQt";
    if (cls == "QFileDialog" || cls == "QInputDialog" || cls == "QColorDialog" || cls == "QFontDialog")
        return function.rfind("get", 0) == 0;
    return false;
}

bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool looksLikeQtClass(const std::string& w)
{
    return w.size() > 1 && w[0] == 'Q' && std::isupper(static_cast<unsigned char>(w[1]));
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Token {
    std::string text;  // an identifier, "::", or one character; a string literal is "\"" + contents
    int line = 0;
    bool literal = false;
};

// The tokens of a C++ text: comments dropped, string literals (raw ones too) kept as one token
// each, character literals and numbers dropped.
std::vector<Token> tokenize(const std::string& t)
{
    std::vector<Token> out;
    const size_t n = t.size();
    size_t i = 0;
    int line = 1;
    while (i < n) {
        const char c = t[i];
        if (c == '\n') { ++line; ++i; continue; }
        if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
        if (c == '/' && i + 1 < n && t[i + 1] == '/') {
            while (i < n && t[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && t[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(t[i] == '*' && t[i + 1] == '/')) { if (t[i] == '\n') ++line; ++i; }
            i += 2;
            continue;
        }
        if (c == '"') {
            const bool raw = i > 0 && t[i - 1] == 'R'
                             && (i < 2 || !isIdentChar(t[i - 2]) || t[i - 2] == 'u' || t[i - 2] == '8'
                                 || t[i - 2] == 'U' || t[i - 2] == 'L');
            Token tok{"\"", line, true};
            ++i;
            if (raw) {
                const size_t open = t.find('(', i);
                const std::string close = ")" + t.substr(i, open == std::string::npos ? 0 : open - i) + "\"";
                const size_t end = open == std::string::npos ? n : t.find(close, open);
                const size_t stop = end == std::string::npos ? n : end;
                tok.text += t.substr(open == std::string::npos ? i : open + 1,
                                     stop - (open == std::string::npos ? i : open + 1));
                line += static_cast<int>(std::count(t.begin() + static_cast<long>(i),
                                                    t.begin() + static_cast<long>(stop), '\n'));
                i = stop == n ? n : stop + close.size();
            } else {
                while (i < n && t[i] != '"' && t[i] != '\n') {
                    if (t[i] == '\\' && i + 1 < n) tok.text += t[i++];
                    tok.text += t[i++];
                }
                ++i;
            }
            out.push_back(tok);
            continue;
        }
        if (c == '\'') {
            // a character literal; a digit separator inside a number is taken by the number
            ++i;
            while (i < n && t[i] != '\'' && t[i] != '\n') { if (t[i] == '\\') ++i; ++i; }
            ++i;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            while (i < n && (isIdentChar(t[i]) || t[i] == '.' || t[i] == '\'')) ++i;
            continue;
        }
        if (isIdentChar(c)) {
            size_t e = i;
            while (e < n && isIdentChar(t[e])) ++e;
            std::string word = t.substr(i, e - i);
            i = e;
            // a literal's prefix (u"", u8"", R"", QStringLiteral's argument keeps its own token)
            if (i < n && t[i] == '"' && (word == "u" || word == "u8" || word == "U" || word == "L"
                                         || word == "R" || word == "uR" || word == "u8R" || word == "LR"
                                         || word == "UR"))
                continue;
            out.push_back({word, line, false});
            continue;
        }
        if (c == ':' && i + 1 < n && t[i + 1] == ':') {
            out.push_back({"::", line, false});
            i += 2;
            continue;
        }
        out.push_back({std::string(1, c), line, false});
        ++i;
    }
    return out;
}

bool isIdent(const Token& t) { return !t.literal && !t.text.empty() && isIdentChar(t.text[0]); }

struct SourceFile {
    std::string rel;  // relative to the src folder, '/' separated
    std::vector<Token> tokens;
    bool usesFormTokens = false;
};

struct ClassDecl {
    std::set<std::string> bases;
    std::string file;
    bool alias = false;  // "using X = T<A>;"
};

// "class X : bases {", "struct X : bases {" and "using X = T<A, B>;": X and the names in its bases.
void collectClasses(const SourceFile& f, std::map<std::string, ClassDecl>& classes)
{
    const auto& tk = f.tokens;
    for (size_t i = 0; i < tk.size(); ++i) {
        if (tk[i].literal) continue;
        if ((tk[i].text == "class" || tk[i].text == "struct") && !(i > 0 && tk[i - 1].text == "enum")) {
            std::string name;
            size_t k = i + 1;
            while (k < tk.size() && isIdent(tk[k])) {
                if (tk[k].text != "final") name = tk[k].text;
                ++k;
            }
            if (name.empty() || k >= tk.size() || tk[k].text != ":") continue;
            ClassDecl& d = classes[name];
            if (d.file.empty()) d.file = f.rel;
            for (++k; k < tk.size() && tk[k].text != "{" && tk[k].text != ";"; ++k)
                if (isIdent(tk[k])) d.bases.insert(tk[k].text);
        } else if (tk[i].text == "using" && i + 2 < tk.size() && isIdent(tk[i + 1]) && tk[i + 2].text == "=") {
            // the template and its whole arguments: "T<A, B>" (not "std::function<void(A*)>")
            std::set<std::string> bases;
            int depth = 0;
            for (size_t k = i + 3; k + 1 < tk.size() && tk[k].text != ";"; ++k) {
                if (tk[k].text == "<") ++depth;
                else if (tk[k].text == ">") --depth;
                else if (isIdent(tk[k])
                         && ((depth == 0 && tk[k + 1].text == "<")
                             || (depth == 1 && (tk[k + 1].text == "," || tk[k + 1].text == ">"))))
                    bases.insert(tk[k].text);
            }
            if (bases.size() < 2) continue;
            ClassDecl& d = classes[tk[i + 1].text];
            if (d.file.empty()) { d.file = f.rel; d.alias = true; }
            d.bases.insert(bases.begin(), bases.end());
        }
    }
}

struct Use {
    std::string cls;
    int line = 0;
    bool known = false;  // a Qt class in this place must be one of the lists (created, or a base)
};

// The classes a file creates or derives from (every name; the caller keeps the classes it knows).
std::vector<Use> collectUses(const SourceFile& f, const std::map<char, std::string>& tokenKinds,
                             const std::set<std::string>& widgetNames)
{
    std::vector<Use> uses;
    const auto& tk = f.tokens;
    auto templateArgs = [&](size_t k, int line) {
        // k at '<': every identifier up to the matching '>'
        int depth = 0;
        for (; k < tk.size(); ++k) {
            if (tk[k].text == "<") ++depth;
            else if (tk[k].text == ">" && --depth == 0) break;
            else if (isIdent(tk[k])) uses.push_back({tk[k].text, line});
        }
    };
    for (size_t i = 0; i < tk.size(); ++i) {
        const Token& t = tk[i];
        if (t.literal) {
            // a form builder's token: "k:name", "k:name=caption"
            if (f.usesFormTokens && t.text.size() > 3 && t.text[2] == ':') {
                const auto kind = tokenKinds.find(t.text[1]);
                const char next = t.text[3];
                if (kind != tokenKinds.end() && next != ' ' && next != '\\' && next != '/')
                    uses.push_back({kind->second, t.line});
            }
            continue;
        }
        if (t.text == "new" && i + 1 < tk.size()) {
            size_t k = i + 1;
            if (tk[k].text == "(") {  // placement arguments
                int depth = 0;
                for (; k < tk.size(); ++k) {
                    if (tk[k].text == "(") ++depth;
                    else if (tk[k].text == ")" && --depth == 0) break;
                }
                ++k;
            }
            while (k + 2 < tk.size() && isIdent(tk[k]) && tk[k + 1].text == "::") k += 2;
            if (k < tk.size() && isIdent(tk[k])) {
                uses.push_back({tk[k].text, t.line, true});
                if (k + 1 < tk.size() && tk[k + 1].text == "<") templateArgs(k + 1, t.line);
            }
            continue;
        }
        if ((t.text == "make_unique" || t.text == "make_shared") && i + 1 < tk.size() && tk[i + 1].text == "<") {
            templateArgs(i + 1, t.line);
            continue;
        }
        if (!isIdent(t) || !widgetNames.count(t.text)) continue;
        const std::string prev = i > 0 ? tk[i - 1].text : std::string();
        if (prev == "::" || prev == "." || prev == "->" || prev == ">" || prev == "class" || prev == "struct")
            continue;
        // a dialog shown by a static function
        if (i + 3 < tk.size() && tk[i + 1].text == "::" && isIdent(tk[i + 2]) && tk[i + 3].text == "("
            && showsDialog(t.text, tk[i + 2].text)) {
            uses.push_back({t.text, t.line});
            continue;
        }
        // a variable or member by value: "X name;" "X name(" "X name{"
        if (i + 2 < tk.size() && isIdent(tk[i + 1]) && tk[i + 1].text != "const" && tk[i + 1].text != "final"
            && (tk[i + 2].text == ";" || tk[i + 2].text == "(" || tk[i + 2].text == "{")) {
            // a function returning one is no variable: "X name() const", "X name(int a)"
            if (tk[i + 2].text == "(" && prev != "" && prev != ";" && prev != "{" && prev != "}" && prev != ")"
                && prev != ":" && prev != "static" && prev != "mutable" && prev != "inline")
                continue;
            uses.push_back({t.text, t.line});
        }
    }
    return uses;
}

struct Entry {
    std::set<std::string> files;
    std::map<std::string, std::set<std::string>> through;  // "QLabel" (itself) or a wrapper -> files
    std::string firstUse;                                   // file:line
};

std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) { out.push_back(cur); cur.clear(); }
        else cur += c;
    }
    out.push_back(cur);
    return out;
}

std::string trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The words the contract's tables name in their "classes" columns and in the "class" column of
// the section "Classes".
std::set<std::string> contractedNames(const std::string& contract)
{
    std::set<std::string> names;
    std::istringstream in(contract);
    std::string line, section;
    int column = -1;        // the column read in the current table
    bool inTable = false;
    while (std::getline(in, line)) {
        const std::string l = trim(line);
        if (l.rfind("## ", 0) == 0) { section = trim(l.substr(3)); inTable = false; column = -1; continue; }
        if (l.empty() || l[0] != '|') { inTable = false; column = -1; continue; }
        std::vector<std::string> cells = split(l, '|');
        // cells[0] is before the first '|'
        if (!inTable) {
            inTable = true;
            column = -1;
            for (size_t c = 1; c < cells.size(); ++c) {
                const std::string h = lower(trim(cells[c]));
                if (h == "classes" || (h == "class" && section == "Classes")) column = static_cast<int>(c);
            }
            continue;
        }
        if (column < 0 || static_cast<size_t>(column) >= cells.size()) continue;
        const std::string& cell = cells[static_cast<size_t>(column)];
        if (cell.find("---") != std::string::npos && trim(cell).find_first_not_of("-: ") == std::string::npos)
            continue;
        std::string word;
        for (char c : cell + " ") {
            if (isIdentChar(c)) word += c;
            else { if (!word.empty()) names.insert(word); word.clear(); }
        }
    }
    return names;
}

struct Listed {
    std::string cls;
    int files = 0;
};

std::vector<Listed> readList(const std::string& text)
{
    std::vector<Listed> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream w(line);
        Listed l;
        w >> l.cls >> l.files;
        if (!l.cls.empty()) out.push_back(l);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: q5tav_widget_inventory <src folder> [--write] [--contract <file>] [--list <file>]\n";
        return 2;
    }
    const fs::path root = argv[1];
    fs::path contractPath = root / "platform" / "controls" / "CONTRACT.md";
    fs::path listPath = root / "platform" / "controls" / "WIDGETS.txt";
    bool write = false;
    for (int a = 2; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--write") write = true;
        else if (arg == "--contract" && a + 1 < argc) contractPath = argv[++a];
        else if (arg == "--list" && a + 1 < argc) listPath = argv[++a];
    }

    // Every source file, tokenized.
    std::vector<SourceFile> files;
    std::vector<fs::path> paths;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext == ".cpp" || ext == ".h") paths.push_back(e.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        SourceFile f;
        f.rel = fs::relative(p, root).generic_string();
        const std::string text = readFile(p);
        f.tokens = tokenize(text);
        f.usesFormTokens = text.find("#include \"ui/FormTokens.h\"") != std::string::npos;
        files.push_back(std::move(f));
    }

    std::map<std::string, ClassDecl> classes;
    for (const SourceFile& f : files) collectClasses(f, classes);
    for (const auto& q : kQtWidgets) classes.erase(q);

    // The nearest Qt widget classes a class of ours is built on (empty: no widget).
    std::map<std::string, std::set<std::string>> qtBase;
    std::function<std::set<std::string>(const std::string&, std::set<std::string>&)> nearest =
        [&](const std::string& name, std::set<std::string>& seen) -> std::set<std::string> {
        if (kQtWidgets.count(name)) return {name};
        const auto c = classes.find(name);
        if (c == classes.end() || !seen.insert(name).second) return {};
        std::set<std::string> out;
        for (const std::string& b : c->second.bases) {
            const auto s = nearest(b, seen);
            out.insert(s.begin(), s.end());
        }
        return out;
    };
    for (const auto& [name, decl] : classes) {
        std::set<std::string> seen;
        const auto q = nearest(name, seen);
        if (!q.empty()) qtBase[name] = q;
    }
    auto isWrapper = [&](const std::string& name) {
        const auto c = classes.find(name);
        if (c == classes.end() || !qtBase.count(name)) return false;
        const std::string& f = c->second.file;
        return f.rfind("platform/", 0) == 0 || f.rfind("ui/", 0) == 0 || f.rfind("core/input/", 0) == 0;
    };

    // The form builder's kinds: "case 'k':" and the first widget class after it.
    std::map<char, std::string> tokenKinds;
    for (const SourceFile& f : files) {
        if (f.rel != "ui/FormTokens.cpp") continue;
        const std::string text = readFile(root / f.rel);
        size_t at = 0;
        while ((at = text.find("case '", at)) != std::string::npos) {
            const char kind = text[at + 6];
            const size_t end = std::min(text.find("case '", at + 6), text.find("default:", at + 6));
            const std::vector<Token> body = tokenize(text.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9));
            for (size_t k = 0; k < body.size(); ++k) {
                if (!isIdent(body[k])) continue;
                const bool created = k > 0 && body[k - 1].text == "new";
                const bool typed = k + 1 < body.size() && body[k + 1].text == "*";
                if ((created || typed) && (kQtWidgets.count(body[k].text) || qtBase.count(body[k].text))) {
                    tokenKinds[kind] = body[k].text;
                    break;
                }
            }
            at += 6;
        }
    }

    std::set<std::string> widgetNames(kQtWidgets.begin(), kQtWidgets.end());
    for (const auto& [name, q] : qtBase) widgetNames.insert(name);

    std::map<std::string, Entry> inventory;  // Qt classes and wrappers
    int problems = 0;
    auto add = [&](const std::string& cls, const std::string& through, const std::string& file, int line) {
        Entry& e = inventory[cls];
        e.files.insert(file);
        e.through[through].insert(file);
        if (e.firstUse.empty()) e.firstUse = file + ":" + std::to_string(line);
    };
    for (const SourceFile& f : files) {
        std::vector<Use> uses = collectUses(f, tokenKinds, widgetNames);
        // the classes this file declares, as uses of their bases
        for (const auto& [name, decl] : classes)
            if (decl.file == f.rel)
                for (const std::string& b : decl.bases) {
                    int line = 0;
                    for (const Token& t : f.tokens)
                        if (t.text == name) { line = t.line; break; }
                    uses.push_back({b, line, !decl.alias});
                }
        for (const Use& u : uses) {
            if (kQtWidgets.count(u.cls)) {
                add(u.cls, u.cls, f.rel, u.line);
            } else if (isWrapper(u.cls)) {
                add(u.cls, u.cls, f.rel, u.line);
                for (const std::string& q : qtBase[u.cls]) add(q, u.cls, f.rel, u.line);
            } else if (u.known && looksLikeQtClass(u.cls) && !kQtOthers.count(u.cls) && !classes.count(u.cls)) {
                std::cout << f.rel << ":" << u.line << ": " << u.cls
                          << ": a Qt class this tool does not know (tools/widget_inventory.cpp: kQtWidgets or kQtOthers)\n";
                ++problems;
            }
        }
    }

    // The list as the code has it.
    std::ostringstream list;
    list << "# The Qt widget classes and the shared wrappers the code under src/ creates or subclasses,\n"
            "# with the number of files using each and the classes they are used through.\n"
            "# Written by tools/widget_inventory.cpp (q5tav_widget_inventory src --write); CTest\n"
            "# widget_inventory checks it and CONTRACT.md against the code.\n"
            "#\n# class  files  through (files)\n";
    std::vector<std::string> qt, wrappers;
    for (const auto& [name, e] : inventory) (kQtWidgets.count(name) ? qt : wrappers).push_back(name);
    auto line = [&](const std::string& name) {
        const Entry& e = inventory[name];
        std::vector<std::pair<std::string, size_t>> via;
        for (const auto& [t, fs] : e.through) via.push_back({t, fs.size()});
        std::sort(via.begin(), via.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        std::ostringstream s;
        s << name << std::string(name.size() < 24 ? 24 - name.size() : 1, ' ') << e.files.size() << "  ";
        if (!kQtWidgets.count(name)) {
            s << "on";
            for (const std::string& q : qtBase[name]) s << " " << q;
        } else {
            bool first = true;
            for (const auto& [t, n] : via) {
                s << (first ? "" : ", ") << (t == name ? std::string("itself") : t) << " " << n;
                first = false;
            }
        }
        return s.str();
    };
    for (const std::string& n : qt) list << line(n) << "\n";
    list << "# the shared wrappers (src/platform, src/ui, src/core/input)\n";
    for (const std::string& n : wrappers) list << line(n) << "\n";

    if (write) {
        std::ofstream out(listPath, std::ios::binary);
        out << list.str();
        std::cout << "wrote " << listPath.generic_string() << "\n";
    } else {
        std::map<std::string, int> listed;
        for (const Listed& l : readList(readFile(listPath))) listed[l.cls] = l.files;
        for (const auto& [name, e] : inventory) {
            const auto l = listed.find(name);
            if (l == listed.end()) {
                std::cout << name << ": used (" << e.firstUse << ") but not in "
                          << listPath.filename().generic_string() << ": the list is stale (--write)\n";
                ++problems;
            } else if (l->second != static_cast<int>(e.files.size())) {
                std::cout << "note: " << name << " is used in " << e.files.size() << " files, the list says "
                          << l->second << "\n";
            }
        }
        for (const auto& [name, n] : listed)
            if (!inventory.count(name)) {
                std::cout << name << ": in " << listPath.filename().generic_string()
                          << " but no longer used: the list is stale (--write)\n";
                ++problems;
            }
    }

    const std::set<std::string> contracted = contractedNames(readFile(contractPath));
    for (const auto& [name, e] : inventory)
        if (!contracted.count(name)) {
            std::cout << name << ": used in " << e.files.size() << (e.files.size() == 1 ? " file (" : " files (")
                      << e.firstUse << ") but "
                      << contractPath.filename().generic_string() << " has no rows for it\n";
            ++problems;
        }
    if (problems > 0) std::cout << problems << " problem(s)\n";
    return problems > 0 ? 1 : 0;
}
