#pragma once
// The picture presence check: for every property of T_取扱物件 and then T_不要物件 the
// rows of 画像マスタ are matched with the files that really lie in the three image
// folders (Html\, Html\kaiin\, Jpeg\ of cImageObject): a file without a row gets one,
// a row without a file goes, the property's publish option (2 会員公開, 3 ラフ公開)
// sets the rows' flags, each file moves to the folder its row calls for, and the
// property's 画像有無コード and 画像公開方式 are written again.
//
// Each property's rows are one transaction; its files move after the commit, only
// within the image folders and never over an existing file. Slot folders count only
// when their name is all digits and fits 16 bits; links are not followed. Errors are
// thrown (AppError); properties finished before stay finished.

#include <QList>
#include <QString>
#include <functional>

namespace ldb { class Database; }

class PictureCheck {
public:
    struct Entry {
        qint16 kind = 0;
        qint32 order = 0;
        bool published = false;
        qint16 member = 0;
        int action = 0;  // 0 keep, 1 add, 2 update, 3 delete
    };

    explicit PictureCheck(ldb::Database& db);

    // True when the text has at least one character and each is 0-9.
    static bool IsDigitsOnly(const QString& text);
    // 0-27, then each further slot folder of Html\, Html\kaiin\ and Jpeg\ (above 27,
    // at most 32767, each once).
    static QList<qint32> MakeSlotList();

    // The property being checked (the last one after a run).
    qint32 CurrentNumber() const { return m_number; }
    // Milliseconds of the last property's file search and of its writing.
    qint64 SearchMs() const { return m_searchMs; }
    qint64 WriteMs() const { return m_writeMs; }
    // The number of properties in both tables.
    int CountProperties();
    // Checks every property; after each, step(done) answers whether to go on.
    // Returns the number of properties checked.
    int Run(const QList<qint32>& slotList, const std::function<bool(int done)>& step);
    // One property: its rows reconciled, its files moved and its summary rewritten.
    void CheckProperty(const QString& table, qint32 number, qint32 cls, qint32 option, const QList<qint32>& slotList);

private:
    struct Move {
        QString from, to;
        bool folder = false;
    };
    bool PictFileSrch(qint32 slot);
    bool PhotoDataCheck(qint32 slot, bool missing, int location, const QString& path);
    void planMove(qint32 slot, const Entry& entry, const QString& found);
    void PhotoDataWrite();
    void moveFiles();

    ldb::Database& m_db;
    qint32 m_number = 0;
    qint32 m_class = 0;
    qint32 m_option = 0;
    QList<Entry> m_entries;
    QList<Move> m_moves;
    qint64 m_searchMs = 0;
    qint64 m_writeMs = 0;
};
