#pragma once
// An ordered collection of texts under keys that compare without regard to letter
// case, with the errors of the system's keyed collections: a key already present
// raises VbError 457, a missing key VbError 5. The query builder keeps its base
// queries and stored select lists in one each.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class KeyedTexts {
public:
    explicit KeyedTexts(QString source = {}) : m_source(std::move(source)) {}

    void add(const QString& key, const QString& text);
    void remove(const QString& key);
    QString item(const QString& key) const;
    bool isEmpty() const { return m_items.isEmpty(); }
    qsizetype count() const { return m_items.size(); }
    QStringList keys() const;

private:
    qsizetype indexOf(const QString& key) const;

    QList<std::pair<QString, QString>> m_items;
    QString m_source;
};
