#pragma once
// The sheet document (図面): what the sheet view hands a layout and asks of it. Two
// layouts implement it: cDrawDocCS (通常, the item grid of the sheet pattern) and
// cDrawDocCE (簡易, the fixed per-tsubo column). The members keep the interface's slot
// order; a member with both forms has its setter first. Setters store without checks.
//
// The view (SourceForm) is called back through IDrawDocOwner, found on it with
// dynamic_cast; its window title is the title of the page-overflow warning.

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

class PageDocument;
class QWidget;
class cDrawItem;

// What a layout calls on the sheet view that owns it.
class IDrawDocOwner {
public:
    virtual ~IDrawDocOwner() = default;
    // Puts the page document back to the view's standard margins, borders and pen.
    virtual void ResetPrinterMargin() = 0;
    // Draws a picture file into (baseLeft + left, baseTop + top, width, height), twips;
    // a logo straight from its file.
    virtual void DrawImageStdLocate(float& baseLeft, float& baseTop, const QString& file, float left, float top,
                                    float width, float height, bool logo) = 0;
    // Draws the frame of a missing picture.
    virtual void DrawImageStdNothing(float& baseLeft, float& baseTop, float left, float top, float width,
                                     float height) = 0;
    // Prints a placed text at (baseLeft + dstLeft, baseTop + dstTop); custom replaces
    // the company key names by the office's texts.
    virtual void DrawTextStdLocate(float& baseLeft, float& baseTop, cDrawItem& item, bool custom) = 0;
};

class IDrawDoc {
public:
    virtual ~IDrawDoc() = default;

    virtual void setSourceVSPrinter(PageDocument* printer) = 0;             // 1
    virtual void setSourceDatabase(const ldb::Database& db) = 0;            // 2
    virtual void setSourceRecordset(const ldb::Recordset& rs) = 0;          // 3
    virtual void setSourceForm(QWidget* form) = 0;                          // 4
    virtual void setBCodeMode(qint32 v) = 0;                                // 5
    virtual void setWalkMode(qint32 v) = 0;                                 // 6
    virtual void setEditionSymbol(const QString& v) = 0;                    // 7
    virtual void setSymbol(qint32 v) = 0;                                   // 8
    virtual void setPrevPosition(qint32 v) = 0;                             // 9
    virtual void setOptions(qint32 v) = 0;                                  // 10
    virtual qint32 Options() const = 0;                                     // 11
    virtual void setTrainName(const QString& v) = 0;                        // 12
    virtual void setStationName(const QString& v) = 0;                      // 13
    virtual void setDeadlineDate(const QString& v) = 0;                     // 14
    virtual void setExtend(qint32 v) = 0;                                   // 15
    virtual qint32 Extend() const = 0;                                      // 16
    virtual void setToksyokSign(const QString& v) = 0;                      // 17
    virtual QString ToksyokSign() const = 0;                                // 18
    virtual void setTokusyokuAlign(qint32 v) = 0;                           // 19
    virtual qint32 TokusyokuAlign() const = 0;                              // 20
    virtual void setCompanyName(const QString& v) = 0;                      // 21
    virtual void setLicense(const QString& v) = 0;                          // 22
    virtual void setMember1(const QString& v) = 0;                          // 23
    virtual void setMember2(const QString& v) = 0;                          // 24
    virtual void setMember3(const QString& v) = 0;                          // 25
    virtual void setAddress(const QString& v) = 0;                          // 26
    virtual void setTEL(const QString& v) = 0;                              // 27
    virtual void setFAX(const QString& v) = 0;                              // 28
    virtual void setURL(const QString& v) = 0;                              // 29
    virtual void setEmail(const QString& v) = 0;                            // 30
    virtual void setLogoFile(const QString& v) = 0;                         // 31
    virtual void setFrameColor(qint32 v) = 0;                               // 32
    virtual qint32 FrameColor() const = 0;                                  // 33
    virtual void setBigContentsColor(qint32 v) = 0;                         // 34
    virtual qint32 BigContentsColor() const = 0;                            // 35
    virtual void setContentsNameColor(qint32 v) = 0;                        // 36
    virtual qint32 ContentsNameColor() const = 0;                           // 37
    virtual void setContentsBodyColor(qint32 v) = 0;                        // 38
    virtual qint32 ContentsBodyColor() const = 0;                           // 39
    virtual void setCompanyColor(qint32 v) = 0;                             // 40
    virtual qint32 CompanyColor() const = 0;                                // 41
    virtual void setItemColor(qint32 v) = 0;                                // 42
    virtual qint32 ItemColor() const = 0;                                   // 43
    virtual void setRentColor(qint32 v) = 0;                                // 44
    virtual qint32 RentColor() const = 0;                                   // 45
    virtual void setContentsFont(const QString& v) = 0;                     // 46
    virtual QString ContentsFont() const = 0;                               // 47
    virtual void setItemFont(const QString& v) = 0;                         // 48
    virtual QString ItemFont() const = 0;                                   // 49
    virtual void setRentFont(const QString& v) = 0;                         // 50
    virtual QString RentFont() const = 0;                                   // 51
    virtual void setCompanyFont(const QString& v) = 0;                      // 52
    virtual QString CompanyFont() const = 0;                                // 53
    virtual void setLeft(float v) = 0;                                      // 54
    virtual void setTop(float v) = 0;                                       // 55
    virtual void setRight(float v) = 0;                                     // 56
    virtual void setBottom(float v) = 0;                                    // 57
    virtual void setWidth(float v) = 0;                                     // 58
    virtual void setHeight(float v) = 0;                                    // 59
    virtual void setBigContents(const QStringList& v) = 0;                  // 60
    virtual void setSmallContents(const QStringList& v) = 0;                // 61
    virtual void setSmallContentsDisp(const QStringList& v) = 0;            // 62
    virtual void setShareItems(qint32 v) = 0;                               // 63
    virtual void DrawContentsNumber() = 0;                                  // 64
    virtual void DrawCompany() = 0;                                         // 65
    virtual void DrawContents() = 0;                                        // 66
    virtual void setFeeText1(const QString& v) = 0;                         // 67
    virtual QString FeeText1() const = 0;                                   // 68
    virtual void setFeeText2(const QString& v) = 0;                         // 69
    virtual QString FeeText2() const = 0;                                   // 70
};
