// Checks how the feature folders of src/ include each other.
//
// A feature folder is every folder directly under src/ except app, core, platform and ui.
// An include of another feature folder is a line `#include "<folder>/..."`. Two rules:
//
//  1. No feature folder includes another feature folder's window header. A window header is
//     a header that declares a window class, other than a `*Request.h` or `I*.h` header. A
//     window class derives, directly or through classes declared anywhere under src/, from
//     QWidget or one of Qt's widget classes (the list below), or carries a window's or
//     dialog's name (`f` or `d` and a capital letter: `fEstDocuments`, `dPageSel`), which a
//     window's least form that only brings up a desktop window keeps as well.
//  2. The graph of the feature folders (an edge a -> b for every include of b from a) has no
//     circle.
//
// Usage: q5tav_folder_deps <src folder> [--edges]
// Prints every offending include as "file:line: header" and every circle as
// "a -> b -> a" with one include per edge; exits 1 when anything was found.
// --edges also prints the remaining edges (folder -> folder: headers).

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

const std::set<std::string> kLayerFolders = {"app", "core", "platform", "shell", "ui"};

// Qt's widget classes (QWidget and the classes Qt derives from it that a window may extend).
const std::set<std::string> kQtWidgets = {
    "QWidget", "QDialog", "QMainWindow", "QFrame", "QAbstractScrollArea", "QScrollArea",
    "QAbstractItemView", "QTableView", "QTreeView", "QListView", "QTableWidget", "QTreeWidget",
    "QListWidget", "QHeaderView", "QLabel", "QLineEdit", "QTextEdit", "QTextBrowser",
    "QPlainTextEdit", "QAbstractButton", "QPushButton", "QToolButton", "QCheckBox", "QRadioButton",
    "QComboBox", "QFontComboBox", "QAbstractSpinBox", "QSpinBox", "QDoubleSpinBox",
    "QDateTimeEdit", "QDateEdit", "QTimeEdit", "QGroupBox", "QTabWidget", "QTabBar",
    "QStackedWidget", "QSplitter", "QToolBar", "QStatusBar", "QMenu", "QMenuBar",
    "QGraphicsView", "QCalendarWidget", "QProgressBar", "QAbstractSlider", "QSlider",
    "QScrollBar", "QDockWidget", "QMdiArea", "QMdiSubWindow", "QWizard", "QWizardPage",
    "QMessageBox", "QFileDialog", "QInputDialog", "QProgressDialog", "QColorDialog",
    "QFontDialog", "QPrintPreviewWidget", "QPrintPreviewDialog", "QPrintDialog",
    "QVideoWidget", "QToolBox", "QLCDNumber", "QDial", "QKeySequenceEdit", "QRubberBand",
    "QSizeGrip", "QSplashScreen", "QFocusFrame", "QDialogButtonBox", "QCommandLinkButton",
    "QOpenGLWidget", "QLabel"};

struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string header;  // as written, e.g. "mail/mMail_compose.h"
};

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text with comments and string/character literals blanked (newlines kept).
std::string stripComments(const std::string& t)
{
    std::string out = t;
    const size_t n = t.size();
    size_t i = 0;
    while (i < n) {
        if (t[i] == '/' && i + 1 < n && t[i + 1] == '/') {
            while (i < n && t[i] != '\n') out[i++] = ' ';
        } else if (t[i] == '/' && i + 1 < n && t[i + 1] == '*') {
            while (i < n && !(t[i] == '*' && i + 1 < n && t[i + 1] == '/')) {
                if (t[i] != '\n') out[i] = ' ';
                ++i;
            }
            if (i < n) { out[i] = ' '; out[i + 1] = ' '; i += 2; }
        } else if (t[i] == '"' || t[i] == '\'') {
            const char q = t[i++];
            while (i < n && t[i] != q && t[i] != '\n') {
                if (t[i] == '\\' && i + 1 < n) { out[i++] = ' '; }
                out[i++] = ' ';
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

bool isIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every "class X : bases {" and "struct X : bases {" of a text: X and the names of its bases
// (without namespace qualifiers and template arguments).
void collectClasses(const std::string& text, std::map<std::string, std::vector<std::string>>& bases,
                    std::vector<std::string>& declared)
{
    const std::string t = stripComments(text);
    const size_t n = t.size();
    for (size_t i = 0; i < n; ++i) {
        if (!isIdent(t[i]) || (i > 0 && isIdent(t[i - 1]))) continue;
        size_t j = i;
        while (j < n && isIdent(t[j])) ++j;
        const std::string word = t.substr(i, j - i);
        if (word != "class" && word != "struct") { i = j; continue; }
        // the class name: the last identifier before ':' '{' or ';' (skips export macros, final)
        std::string name;
        size_t k = j;
        while (k < n) {
            while (k < n && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
            if (k < n && isIdent(t[k])) {
                size_t e = k;
                while (e < n && isIdent(t[e])) ++e;
                const std::string w = t.substr(k, e - k);
                if (w != "final") name = w;
                k = e;
                continue;
            }
            break;
        }
        i = k;
        if (k >= n || name.empty()) continue;
        if (t[k] == '{') { declared.push_back(name); continue; }
        if (t[k] != ':' || (k + 1 < n && t[k + 1] == ':')) continue;
        const size_t brace = t.find_first_of("{;", k);
        if (brace == std::string::npos || t[brace] != '{') continue;
        std::string list = t.substr(k + 1, brace - k - 1);
        // drop template arguments
        std::string flat;
        int depth = 0;
        for (char c : list) {
            if (c == '<') ++depth;
            else if (c == '>') --depth;
            else if (depth == 0) flat += c;
        }
        std::vector<std::string> names;
        std::stringstream parts(flat);
        std::string part;
        while (std::getline(parts, part, ',')) {
            std::string last;
            size_t p = 0;
            while (p < part.size()) {
                if (isIdent(part[p])) {
                    size_t e = p;
                    while (e < part.size() && isIdent(part[e])) ++e;
                    last = part.substr(p, e - p);
                    p = e;
                } else {
                    ++p;
                }
            }
            if (!last.empty() && last != "public" && last != "protected" && last != "private"
                && last != "virtual")
                names.push_back(last);
        }
        declared.push_back(name);
        auto& b = bases[name];
        b.insert(b.end(), names.begin(), names.end());
        i = brace;
    }
}

std::string folderOf(const std::string& rel)
{
    const size_t slash = rel.find('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash);
}

bool isInterfaceOrRequest(const std::string& header)
{
    const std::string base = fs::path(header).filename().string();
    const bool request = base.size() > 9 && base.compare(base.size() - 9, 9, "Request.h") == 0;
    const bool iface = base.size() > 3 && base[0] == 'I' && std::isupper(static_cast<unsigned char>(base[1]));
    return request || iface;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: q5tav_folder_deps <src folder> [--edges]\n";
        return 2;
    }
    const fs::path src = argv[1];
    const bool printEdges = argc > 2 && std::string(argv[2]) == "--edges";

    std::set<std::string> features;
    for (const auto& e : fs::directory_iterator(src))
        if (e.is_directory() && !kLayerFolders.count(e.path().filename().string()))
            features.insert(e.path().filename().string());

    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext == ".h" || ext == ".cpp") files.push_back(fs::relative(e.path(), src).generic_string());
    }
    std::sort(files.begin(), files.end());

    // classes and their bases, and which header declares which classes
    std::map<std::string, std::vector<std::string>> bases;
    std::map<std::string, std::vector<std::string>> headerClasses;
    std::vector<Include> includes;
    for (const auto& rel : files) {
        const std::string text = readFile(src / rel);
        std::vector<std::string> declared;
        collectClasses(text, bases, declared);
        if (rel.size() > 2 && rel.compare(rel.size() - 2, 2, ".h") == 0) headerClasses[rel] = declared;

        const std::string from = folderOf(rel);
        if (!features.count(from)) continue;
        std::istringstream lines(text);
        std::string line;
        int no = 0;
        while (std::getline(lines, line)) {
            ++no;
            size_t p = line.find_first_not_of(" \t");
            if (p == std::string::npos || line[p] != '#') continue;
            p = line.find_first_not_of(" \t", p + 1);
            if (p == std::string::npos || line.compare(p, 7, "include") != 0) continue;
            const size_t q1 = line.find('"', p);
            if (q1 == std::string::npos) continue;
            const size_t q2 = line.find('"', q1 + 1);
            if (q2 == std::string::npos) continue;
            const std::string header = line.substr(q1 + 1, q2 - q1 - 1);
            const std::string to = folderOf(header);
            if (to.empty() || to == from || !features.count(to)) continue;
            includes.push_back({rel, no, header});
        }
    }

    // window classes: the system's window and dialog names, then a fixed point over the
    // base relation
    std::set<std::string> windows;
    for (const auto& [header, classes] : headerClasses)
        for (const auto& cls : classes)
            if (cls.size() > 1 && (cls[0] == 'f' || cls[0] == 'd') && std::isupper(static_cast<unsigned char>(cls[1])))
                windows.insert(cls);
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [cls, bs] : bases) {
            if (windows.count(cls)) continue;
            for (const auto& b : bs)
                if (kQtWidgets.count(b) || windows.count(b)) {
                    windows.insert(cls);
                    grew = true;
                    break;
                }
        }
    }

    int problems = 0;
    std::map<std::string, std::map<std::string, std::vector<const Include*>>> graph;
    for (const auto& inc : includes) {
        graph[folderOf(inc.file)][folderOf(inc.header)].push_back(&inc);
        if (isInterfaceOrRequest(inc.header)) continue;
        const auto found = headerClasses.find(inc.header);
        if (found == headerClasses.end()) continue;
        for (const auto& cls : found->second)
            if (windows.count(cls)) {
                std::cout << "src/" << inc.file << ":" << inc.line << ": " << inc.header
                          << " (window " << cls << " of another feature folder; open it through "
                          << "WindowRegistry with a *Request.h or talk to it through an I*.h)\n";
                ++problems;
                break;
            }
    }

    // circles: the strongly connected components of the folder graph (Tarjan)
    std::map<std::string, int> index, low;
    std::map<std::string, bool> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> components;
    int counter = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack[v] = true;
        for (const auto& [w, _] : graph[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack[w]) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] == index[v]) {
            std::vector<std::string> comp;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack[w] = false;
                comp.push_back(w);
            } while (w != v);
            if (comp.size() > 1) components.push_back(comp);
        }
    };
    for (const auto& f : features)
        if (!index.count(f)) visit(f);

    for (const auto& comp : components) {
        // one shortest circle through each edge inside the component, each circle once
        const std::set<std::string> in(comp.begin(), comp.end());
        std::set<std::vector<std::string>> printed;
        for (const auto& a : in)
            for (const auto& [b, _] : graph[a]) {
                if (!in.count(b)) continue;
                // breadth first from b back to a
                std::map<std::string, std::string> parent{{b, b}};
                std::vector<std::string> queue{b};
                for (size_t qi = 0; qi < queue.size() && !parent.count(a); ++qi)
                    for (const auto& [w, __] : graph[queue[qi]])
                        if (in.count(w) && !parent.count(w)) {
                            parent[w] = queue[qi];
                            queue.push_back(w);
                        }
                std::vector<std::string> path;  // a, b, ..., (back to a)
                for (std::string v = a; v != b; v = parent[v]) path.insert(path.begin(), v);
                path.insert(path.begin(), b);
                path.insert(path.begin(), a);
                path.pop_back();  // a once at the front
                std::vector<std::string> key = path;
                std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
                if (!printed.insert(key).second) continue;
                path.push_back(a);
                std::cout << "circle:";
                for (size_t i = 0; i < path.size(); ++i) std::cout << (i ? " -> " : " ") << path[i];
                std::cout << "\n";
                for (size_t i = 0; i + 1 < path.size(); ++i) {
                    const Include* inc = graph[path[i]][path[i + 1]].front();
                    std::cout << "  " << path[i] << " -> " << path[i + 1] << ": src/" << inc->file << ":"
                              << inc->line << ": " << inc->header << "\n";
                }
                ++problems;
            }
    }

    if (printEdges) {
        for (const auto& [from, tos] : graph)
            for (const auto& [to, incs] : tos) {
                std::set<std::string> headers;
                for (const auto* inc : incs) headers.insert(inc->header);
                std::cout << from << " -> " << to << ":";
                for (const auto& h : headers) std::cout << " " << h;
                std::cout << "\n";
            }
    }

    if (problems == 0) {
        std::cout << "feature folders: " << features.size() << ", cross-folder includes: "
                  << includes.size() << ", no window header crosses a folder, no circle\n";
        return 0;
    }
    std::cout << problems << " problem(s)\n";
    return 1;
}
