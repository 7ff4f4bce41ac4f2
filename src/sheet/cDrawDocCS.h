#pragma once
// The full sheet layout (通常): one landscape page with the property's title and the
// items the sheet pattern names in a column beside the picture area, the number line
// under the picture area and the company band at the foot of the page.
//
// Split by concern:
//   cDrawDocCS_values.cpp   the item texts (GetItemText, GetFeeLines) and the value
//                           functions of the composite items
//   cDrawDocCS_band.cpp     the number line and the company band
//   cDrawDocCS_contents.cpp the contents column and its railway rows
//
// Lengths are millimetres turned into twips by mShellKt::MmToTwips. The drawing
// operations catch nothing: a column the row does not have, a failing call-back or
// page document ends the drawing with its error, and what was drawn stays. GetItemText
// never fails: a step that fails is skipped and the text built so far is returned.

#include <QStringList>

#include "sheet/DrawDocBase.h"

class cDrawDocCS : public DrawDocBase {
public:
    void setPrevPosition(qint32 v) override {
        DrawDocBase::setPrevPosition(v);
        m_prevPositionFlag = v != 0;
    }
    void setBigContents(const QStringList& v) override { m_bigContents = v; }
    void setSmallContents(const QStringList& v) override { m_smallContents = v; }
    void setSmallContentsDisp(const QStringList& v) override { m_smallContentsDisp = v; }
    void DrawContentsNumber() override;
    void DrawCompany() override;
    void DrawContents() override;

    bool PrevPositionFlag() const { return m_prevPositionFlag; }
    const QStringList& BigContents() const { return m_bigContents; }
    const QStringList& SmallContents() const { return m_smallContents; }
    const QStringList& SmallContentsDisp() const { return m_smallContentsDisp; }

    // ---- item texts (the current row of SourceRecordset) ----
    // The value text of a pattern item; empty for names the drawing lays out itself.
    QString GetItemText(const QString& name) const;
    // 諸費用1-4 as "name ： amount" lines, four entries (empty for a fee without name).
    QStringList GetFeeLines() const;

    // ---- value functions of the composite items ----
    QStringList GetBuildingLines(bool eraDates) const;
    QStringList GetFloorRangeLines(bool eraDates) const;
    QStringList GetFloorStructureLines() const;
    QStringList GetDepositTexts(bool shikibiki) const;
    QStringList GetVehicleLimitTexts() const;
    static QStringList SplitFeatureNames(const QString& text);
    // The names of 特選マスタ rows of the kind (display order) whose flag character is "1",
    // joined by "･".
    static QString GetTokusenText(qint32 kind, const QString& flags);

    // ---- row helpers of the contents column ----
    // The share of the free column height of small item `index` (ShareItems); other
    // items 5 mm, or the height as given with keepHeight.
    void CalcShareHeight(qint32 shareItems, float& height, qint32 index, bool keepHeight, bool& shared) const;
    void SetTableRow(qint32 row, float height, const QString& fontName, qint32 fontSize) const;
    bool IsTextWider(const QString& text, float width, const QString& fontName, qint32 fontSize) const;

    // ---- railway rows ----
    void DrawTrainRows(const QString& fontName, qint32 fontSize, float left, float top, float right, float bottom);
    void DrawThreeTrainRows(const QString& fontName, qint32 fontSize, float left, float top, float right,
                            float bottom);

private:
    void itemRule(const QString& name, QString& v) const;
    void compositeRule(const QString& name, QString& v, bool& handled) const;
    // Readings of a column that never fail: a missing column or row reads as nothing.
    QString cellText(const QString& column) const;
    bool cellIsNull(const QString& column) const;
    QString feeAmountText(const QString& amountText) const;
    QString accessText(int line) const;
    void drawCompanyTable(const QString& font, float x, float y, const QString& logo, const QString& band);
    void drawCompanyFeeTable(const QString& font, float x, float y, const QString& logo, const QString& band);
    void drawCompanyObjects(const QString& band, float y);
    void drawSmallItem(int index, const QString& name, const QString& display, const QString& font, float x1,
                       float x2);

    bool m_prevPositionFlag = false;
    QStringList m_bigContents, m_smallContents, m_smallContentsDisp;
};
