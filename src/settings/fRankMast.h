#pragma once
// The selection lists (ランクマスタ, one list per 切替フラグ, items in 表示順位 order)
// and their editor window. The window is one shared instance for the run (shared());
// what a caller sets on it (Mode, Title, SelectNo, Sort, CompFields) stays for the
// next caller. Filling a combo needs no window: RefreshList is the list service that
// every fill uses (RefreshCombo with the instance's list and table).

#include <QDialog>

#include "platform/db/Database.h"

class QComboBox;
class QListWidget;

class fRankMast : public QDialog {
    Q_OBJECT
public:
    explicit fRankMast(QWidget* parent = nullptr);

    // The one editor instance of the run, made on first use.
    static fRankMast& shared();

    // The list number (切替フラグ); 1 by default.
    int Mode() const { return m_mode; }
    void setMode(int list) { m_mode = std::int16_t(list); }
    // The editor's caption; "ランクマスタ" by default.
    QString Title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString SelectNo() const { return m_selectNo; }
    // The suffix appended to ランクマスタ: "" or a data-set number (anything else raises 5).
    void setSelectNo(const QString& number);
    // Whether a click on the number or name header sorts the editor's list.
    bool Sort() const { return m_sort; }
    void setSort(bool sort) { m_sort = sort; }
    // Captions, joined by ",", that a free field's new display name must not repeat.
    QString CompFields() const { return m_compFields; }
    void setCompFields(const QString& fields) { m_compFields = fields; }

    // Shows the list modally; afterwards refills every given combo with an empty first item.
    void SubLoad(QComboBox* c1, QComboBox* c2 = nullptr, QComboBox* c3 = nullptr, QComboBox* c4 = nullptr);

    // RefreshList with this instance's list and table.
    void RefreshCombo(QComboBox* combo, bool emptyFirst, ldb::Database& db) const;

    // Refills the combo with list `list` of ランクマスタ + selectNo: an empty first item
    // (item data 0) with emptyFirst, then each ランク名称 with its 番号 as item data, in
    // 表示順位 order. A drop-down list then selects the item equal to the text it had
    // (none when it is gone); an editable combo keeps its text. db may be unset (the
    // main database is then opened and closed here). Any failure ends the fill with the
    // box "取得失敗"; the combo keeps what was added until then.
    static void RefreshList(QComboBox* combo, bool emptyFirst, ldb::Database& db, int list, const QString& selectNo);

private:
    void loadList();
    std::int16_t m_mode = 1;
    QString m_title = QStringLiteral("ランクマスタ");
    QString m_selectNo;
    bool m_sort = false;
    QString m_compFields;
    QListWidget* m_list;
};
