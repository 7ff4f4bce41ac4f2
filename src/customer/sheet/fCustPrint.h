#pragma once
// The customer sheet window (caption "顧客情報印字"): shown modally by the customer
// register's print command with the finished texts of one customer and its wishes.
//
// It places itself from the placement handed in with the customer record (left and
// top at least 0, at least 1000 x 700 pixels, a minimised state opens normal) and
// writes its placement back into the record when it closes: the rectangle only while
// it is in the normal state, the state always. For now it lists the handed texts;
// the composed and printed page replaces the list.

#include <QDialog>

#include "customer/sheet/cCustHope.h"
#include "customer/sheet/cCustInfo.h"

class QPlainTextEdit;

class fCustPrint : public QDialog {
    Q_OBJECT
public:
    explicit fCustPrint(QWidget* parent = nullptr);

    // Shows the sheet of cItem and cHopeItem modally and returns when it was closed;
    // cItem's window values are read at the start and written back at the close.
    // strSoftMode is the layout mode ("C" from the customer register); intWalkMode not
    // 0 leaves the bus and walk item of each wish out.
    static void DataReport_Open(cCustInfo& cItem, const CustHopeList& cHopeItem, const QString& strSoftMode,
                                qint16 intWalkMode, QWidget* parent = nullptr);

    // ---- the handed values (for the sheet and for tests) ----
    const cCustInfo* CustItem() const { return m_custItem; }
    const CustHopeList& HopeItems() const { return m_hopeItems; }
    QString SoftMode() const { return m_softMode; }
    qint16 WalkMode() const { return m_walkMode; }
    // The shown text of the sheet.
    QString sheetText() const;

    void ApplyWindowPos();

public slots:
    void done(int result) override;

private:
    void MakeReport();

    QPlainTextEdit* m_view = nullptr;
    cCustInfo* m_custItem = nullptr;
    CustHopeList m_hopeItems;
    QString m_softMode;
    qint16 m_walkMode = 0;
};
