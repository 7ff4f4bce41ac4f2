#pragma once
// What the environment window asks of the line and station editor, which lies above
// it: load the lines into a tree (with its untouched copy), edit them in the editor
// window, and write them inside the window's save transaction (settings-file keys
// queued until the commit). Installed at start; without one the line page's button
// does nothing and the lines are neither loaded nor written.

#include <memory>

class QString;
class QWidget;
class PendingIniWrites;
class cItemStruct;
namespace ldb { class Database; }

class IRailLines {
public:
    virtual ~IRailLines() = default;
    virtual void Load(ldb::Database& db, std::unique_ptr<cItemStruct>& after, std::unique_ptr<cItemStruct>& before) = 0;
    // True when the lines were written (the user may edit them and they changed).
    // trainWord / stationWord: the office's words for line and station as the window
    // holds them (saved in the same save), for the notes the renumbering writes.
    virtual bool SaveInTransaction(ldb::Database& db, cItemStruct& before, cItemStruct& after,
                                   PendingIniWrites& iniWrites, const QString& trainWord,
                                   const QString& stationWord) = 0;
    // True when the tree holds changes not yet written.
    virtual bool Modified(cItemStruct& after) = 0;
    // The editor on after, captioned with the words the window shows; Cancel (-1)
    // leaves after as it was (what an earlier OK handed back stays).
    virtual int Edit(QWidget* parent, std::unique_ptr<cItemStruct>& after, const QString& trainWord,
                     const QString& stationWord) = 0;

    static void install(IRailLines* lines) { s_lines = lines; }
    static IRailLines* installed() { return s_lines; }

private:
    static inline IRailLines* s_lines = nullptr;
};
