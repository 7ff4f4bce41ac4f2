#pragma once
// The rank editor (fRankMast) as the windows of other folders open it: the values set
// here are given to the shared editor before its SubLoad; a value not set keeps the
// editor's own.

#include <QString>
#include <optional>

class QComboBox;

class IRankMast {
public:
    void setTitle(const QString& title) { m_title = title; }
    void setMode(int list) { m_mode = list; }
    void setSort(bool sort) { m_sort = sort; }
    void setCompFields(const QString& fields) { m_compFields = fields; }

    // fRankMast::shared() with the values set, then its SubLoad (modal; the combos are
    // refilled afterwards).
    void SubLoad(QComboBox* c1, QComboBox* c2 = nullptr, QComboBox* c3 = nullptr, QComboBox* c4 = nullptr) const;

private:
    std::optional<QString> m_title;
    std::optional<int> m_mode;
    std::optional<bool> m_sort;
    std::optional<QString> m_compFields;
};
