#pragma once
// Drives the check-box list of usable map products in the environment settings: the
// rows are "（使用しない）", Super Mapple when installed, each installed ProAtlas
// product and the program's own drawn map; the check boxes act as one choice. MapCode is set before Refresh to
// preselect a row and read back when the settings are saved. A pick by the user
// raises MapItemSelected with the row's code.

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class ChoiceTree;
class QTreeWidget;
class QTreeWidgetItem;
class cPAtlasMapsRegister;

class cPAtlasListEx : public QObject {
    Q_OBJECT
public:
    explicit cPAtlasListEx(QObject* parent = nullptr);
    ~cPAtlasListEx() override;

    std::int32_t CashSize() const { return 10000; }
    const QString& CashPath() const { return m_cashPath; }
    const QString& Normalize() const { return m_normalize; }
    const QString& PinPoint() const { return m_pinPoint; }
    const QString& Address() const { return m_address; }
    const QString& Package() const { return m_package; }
    const QString& MapCode() const { return m_mapCode; }
    void setMapCode(const QString& code) { m_mapCode = code; }

    // Takes the list and sets it up (one visible column; the code in a hidden role). A row
    // is picked by a check, or by a choice (keys, either button; ui/ChoiceView.h).
    void setSourceListView(ChoiceTree* list);
    // Fills the list and selects the row of MapCode (the first row when none).
    void Refresh();

    // The row's product code (upper case).
    static QString codeOf(const QTreeWidgetItem* row);

signals:
    void MapItemSelected(const QString& code);

private:
    void addRow(const QString& text, const QString& code);
    void apply(QTreeWidgetItem* row);
    void picked(QTreeWidgetItem* row);

    std::unique_ptr<cPAtlasMapsRegister> m_register;
    QPointer<QTreeWidget> m_list;
    bool m_filling = false;
    QString m_mapCode;
    QString m_package;
    QString m_address;
    QString m_pinPoint;
    QString m_normalize;
    QString m_cashPath;
};
