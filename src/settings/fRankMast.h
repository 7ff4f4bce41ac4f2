#pragma once
// The selection-list editor (ランクマスタ, one list per 切替フラグ). Holds which list it
// shows (Mode), its title and the table suffix of the selected data set (SelectNo),
// and refills combos from its list.

#include <QDialog>

#include "platform/db/Database.h"

class QComboBox;
class QListWidget;

class fRankMast : public QDialog {
    Q_OBJECT
public:
    explicit fRankMast(QWidget* parent = nullptr);

    int Mode() const { return m_mode; }
    void setMode(int list) { m_mode = std::int16_t(list); }
    QString Title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString SelectNo() const { return m_selectNo; }
    // The suffix appended to ランクマスタ: "" or a data-set number (anything else raises 5).
    void setSelectNo(const QString& number);

    // Shows the list modally; afterwards refills every given combo with an empty first item.
    void SubLoad(QComboBox* c1, QComboBox* c2 = nullptr, QComboBox* c3 = nullptr, QComboBox* c4 = nullptr);

    // Refills the combo with the list's ランク名称 (番号 as item data) in 表示順位 order,
    // reselecting the text it had. db may be unset. Errors show a message.
    void RefreshCombo(QComboBox* combo, bool emptyFirst, ldb::Database& db);

private:
    void loadList();
    std::int16_t m_mode = 0;
    QString m_title, m_selectNo;
    QListWidget* m_list;
};
