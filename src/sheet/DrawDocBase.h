#pragma once
// The state both sheet layouts keep for IDrawDoc: every value the view sets, as it was
// set, so that the view can read its settings back. The layouts add their drawing and
// what they do with the item arrays.
//
// The page document given as SourceVSPrinter is watched for page starts: a page after
// the first shows "設定が異常なため、正しく表示できません。" / "設定を調整してください。"
// (error icon, the owner's window title) and the composition goes on. Setting another
// page document moves the watch to it; ending the layout ends it. The Draw operations
// draw nothing while no page document is set (or after it was destroyed).

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/data/cLBitOrder.h"
#include "platform/print/PageDocument.h"
#include "sheet/IDrawDoc.h"

#include <QWidget>

class DrawDocBase : public IDrawDoc {
public:
    DrawDocBase();
    ~DrawDocBase() override;
    DrawDocBase(const DrawDocBase&) = delete;
    DrawDocBase& operator=(const DrawDocBase&) = delete;

    void setSourceVSPrinter(PageDocument* printer) override;
    void setSourceDatabase(const ldb::Database& db) override { m_database = db; }
    void setSourceRecordset(const ldb::Recordset& rs) override { m_recordset = rs; }
    void setSourceForm(QWidget* form) override { m_form = form; }
    void setBCodeMode(qint32 v) override { m_bCodeMode = v; }
    void setWalkMode(qint32 v) override { m_walkMode = v; }
    void setEditionSymbol(const QString& v) override { m_editionSymbol = v; }
    void setSymbol(qint32 v) override {
        m_symbol = v;
        m_symbolFlag = v >= 3;
    }
    void setPrevPosition(qint32 v) override { m_prevPosition = v; }
    void setOptions(qint32 v) override { m_options = v; }
    qint32 Options() const override { return m_options; }
    void setTrainName(const QString& v) override { m_trainName = v; }
    void setStationName(const QString& v) override { m_stationName = v; }
    void setDeadlineDate(const QString& v) override { m_deadlineDate = v; }
    void setExtend(qint32 v) override { m_extend->setValue(v); }
    qint32 Extend() const override { return m_extend->Value(); }
    void setToksyokSign(const QString& v) override { m_toksyokSign = v; }
    QString ToksyokSign() const override { return m_toksyokSign; }
    void setTokusyokuAlign(qint32 v) override { m_tokusyokuAlign = v; }
    qint32 TokusyokuAlign() const override { return m_tokusyokuAlign; }
    void setCompanyName(const QString& v) override { m_companyName = v; }
    void setLicense(const QString& v) override { m_license = v; }
    void setMember1(const QString& v) override { m_member1 = v; }
    void setMember2(const QString& v) override { m_member2 = v; }
    void setMember3(const QString& v) override { m_member3 = v; }
    void setAddress(const QString& v) override { m_address = v; }
    void setTEL(const QString& v) override { m_tel = v; }
    void setFAX(const QString& v) override { m_fax = v; }
    void setURL(const QString& v) override { m_url = v; }
    void setEmail(const QString& v) override { m_email = v; }
    void setLogoFile(const QString& v) override { m_logoFile = v; }
    void setFrameColor(qint32 v) override { m_frameColor = v; }
    qint32 FrameColor() const override { return m_frameColor; }
    void setBigContentsColor(qint32 v) override { m_bigContentsColor = v; }
    qint32 BigContentsColor() const override { return m_bigContentsColor; }
    void setContentsNameColor(qint32 v) override { m_contentsNameColor = v; }
    qint32 ContentsNameColor() const override { return m_contentsNameColor; }
    void setContentsBodyColor(qint32 v) override { m_contentsBodyColor = v; }
    qint32 ContentsBodyColor() const override { return m_contentsBodyColor; }
    void setCompanyColor(qint32 v) override { m_companyColor = v; }
    qint32 CompanyColor() const override { return m_companyColor; }
    void setItemColor(qint32 v) override { m_itemColor = v; }
    qint32 ItemColor() const override { return m_itemColor; }
    void setRentColor(qint32 v) override { m_rentColor = v; }
    qint32 RentColor() const override { return m_rentColor; }
    void setContentsFont(const QString& v) override { m_contentsFont = v; }
    QString ContentsFont() const override { return m_contentsFont; }
    void setItemFont(const QString& v) override { m_itemFont = v; }
    QString ItemFont() const override { return m_itemFont; }
    void setRentFont(const QString& v) override { m_rentFont = v; }
    QString RentFont() const override { return m_rentFont; }
    void setCompanyFont(const QString& v) override { m_companyFont = v; }
    QString CompanyFont() const override { return m_companyFont; }
    void setLeft(float v) override { m_left = v; }
    void setTop(float v) override { m_top = v; }
    void setRight(float v) override { m_right = v; }
    void setBottom(float v) override { m_bottom = v; }
    void setWidth(float v) override { m_width = v; }
    void setHeight(float v) override { m_height = v; }
    void setShareItems(qint32 v) override { m_shareItems = v; }
    void setFeeText1(const QString& v) override { m_feeText1 = v; }
    QString FeeText1() const override { return m_feeText1; }
    void setFeeText2(const QString& v) override { m_feeText2 = v; }
    QString FeeText2() const override { return m_feeText2; }

    // Read back by the tests and the view.
    PageDocument* SourceVSPrinter() const { return m_printer; }
    bool SymbolFlag() const { return m_symbolFlag; }
    qint32 Symbol() const { return m_symbol; }
    const cLBitOrder& ExtendBits() const { return *m_extend; }
    QString DefaultFontName() const { return m_defaultFont; }

protected:
    // The owner's call-backs; null when SourceForm does not offer them.
    IDrawDocOwner* owner() const;
    void resetPrinterMargin() const;
    // A font member, or the default font when it is empty.
    QString fontOr(const QString& font) const { return font.isEmpty() ? m_defaultFont : font; }
    // The current row's column as text (Null: empty) and as its leading number.
    QString text(const QString& column) const;
    double number(const QString& column) const;

    QPointer<PageDocument> m_printer;
    int m_pageListener = 0;
    ldb::Database m_database;
    ldb::Recordset m_recordset;
    QPointer<QWidget> m_form;
    QString m_defaultFont;

    qint32 m_bCodeMode = 0;
    qint32 m_walkMode = 0;
    QString m_editionSymbol;
    qint32 m_symbol = 0;
    bool m_symbolFlag = false;
    qint32 m_prevPosition = 0;
    qint32 m_options = 0;
    QString m_trainName, m_stationName, m_deadlineDate;
    std::unique_ptr<cLBitOrder> m_extend;
    QString m_toksyokSign;
    qint32 m_tokusyokuAlign = 0;
    QString m_companyName, m_license, m_member1, m_member2, m_member3, m_address, m_tel, m_fax, m_url, m_email;
    QString m_logoFile;
    qint32 m_frameColor = 0, m_bigContentsColor = 0, m_contentsNameColor = 0, m_contentsBodyColor = 0,
           m_companyColor = 0, m_itemColor = 0, m_rentColor = 0;
    QString m_contentsFont, m_itemFont, m_rentFont, m_companyFont;
    float m_left = 0, m_top = 0, m_right = 0, m_bottom = 0, m_width = 0, m_height = 0;
    qint32 m_shareItems = 0;
    QString m_feeText1, m_feeText2;

private:
    void pageStarted(int page);
};
