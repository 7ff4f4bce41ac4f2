#pragma once
// The new REINS (IP型) data file: one header line and one property per line of at least
// 161 comma-separated fields. ReinsDataRead keeps every property line in a row table as
// wide as the header; GetSplitData answers a field by row and position; the Fun*
// members turn the file's numeric codes into the texts of the read-row grid.
//
// One object serves one read. Nothing here shows a message: a failed read answers
// False and leaves its error number in ReadError() (the reader turns it into the
// import window's boxes).

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class cNewReins {
public:
    // The least number of fields a property line has (positions 0 to 160).
    static constexpr int kMinFields = 161;
    // Row indexes are 16-bit: the line after the 32,767th kept one overflows.
    static constexpr int kMaxRows = 32767;

    enum Soft : int { Rental = 1, Sales = 2 };

    // Reads the file's bytes (CP932 unless a byte-order mark says otherwise) into the
    // row table. True when at least one property line was kept. False without an error
    // when no line is a property line of this layout (or the header is narrower than a
    // property line); False with ReadError() set when the read failed (6: more than
    // kMaxRows lines or an overlong line; 5: a field of one double quote alone).
    bool ReinsDataRead(QByteArrayView bytes);
    // The same, read from an open device record by record.
    bool ReinsDataRead(QIODevice& file);
    // The file at path; a missing file gives ReadError() 53.
    bool ReinsDataRead(const QString& path);

    int ReadError() const { return m_error; }
    // Whether the header marks a file of concluded contracts (position 7 "成約年月日").
    bool SaledData() const { return m_saled; }
    // The highest row index (kept lines minus one; 0 when none was kept).
    qint16 SplitCount() const;
    // The field at row and position; empty for any row or position outside the table.
    QString GetSplitData(int intRow, int intCol) const;
    // The number of fields of every row (the header's).
    int Width() const { return m_width; }
    // Gives back the memory of a row the reader is done with; it then reads as empty.
    void ReleaseRow(int intRow);

    // ---- code tables: 0 answers "", an unlisted code "不明" unless said otherwise ----
    static QString FunBukkenSyubetu(int intValue, int enmSoft); // "異常" for any unlisted code
    static QString FunBukkenType(int intSyubetu, int intValue, int enmSoft); // "" for a kind outside 1-5
    // The kind as text, read as a number ("1.0" is 1); a text that is no number: VbError 13.
    static QString FunNowCondition(const QString& intSyubetu, int intValue);
    // The kind as text, compared as text ("04" is not "4").
    static QString FunMeasureWay(const QString& intSyubetu, int intValue);
    static QString FunIntoSeason(int intValue, int enmSoft);
    static QString FunInSyun(int intValue);
    static QString FunRoomType(int intValue);
    static QString FunRoomLayoutType(int intValue);
    static QString FunUseArea(int intValue, bool blnShortName); // 9 answers "" as 0 does
    static QString FunCityPlan(int intValue, bool blnShortName);
    static QString FunTradeState(int intValue, bool blnShortName);
    static QString FunRoadState(int intValue);
    static QString FunDirection(int intValue);
    static QString FunRoadPosition(int intValue);
    static QString FunRoadType(int intValue);
    static QString FunBuildStructure(int intValue);
    static QString FunLandState(int intValue);
    static QString FunParkingState(int intValue);
    static QString FunLandRight(int intValue);
    static QString FunContoryLaw(int intValue);
    static QString FunNewOldFlg(int intValue);
    static QString FunControlForm(int intValue);
    // The text unchanged unless it is the number 1, 2 or 3.
    static QString FunManagerState(const QString& strValue);
    static QString FunUpdateType(int intValue);
    static QString FunBuildingCondition(int intValue);

    // Room details of seven groups (floor, room code, size, count) from intStart: a
    // group without a room code is passed over. A room code that is no number raises
    // VbError 13, a count beyond 16 bits 6, a group beyond the fields 9.
    static QString FunRoomDetails(const QStringList& strSplit, int intStart);
    // The same over a stored row; "" for a row beyond the last one.
    QString FunRoomDetailsEx(int intRow, int intStart) const;

    // The field without its enclosing quotes (a field holding a double quote anywhere
    // loses its first and last character; one quote alone: VbError 5), then trimmed.
    static QString UnquoteField(QStringView text);
    // Joins the pieces that commas inside double quotes cut apart, using up at most
    // surplus joins, then cuts the list to width pieces.
    static void JoinQuotedFields(QStringList& pieces, int surplus, int width);

private:
    // One kept line: its fields' texts back to back, and where each field ends.
    struct Row {
        QString text;
        std::vector<quint32> ends;
    };
    bool readRows(QIODevice& file);
    static QStringView unquoted(QStringView text);
    template <typename FieldAt>
    static QString roomDetails(const FieldAt& field, int width, int intStart);

    std::vector<Row> m_rows;
    int m_width = 0;
    bool m_saled = false;
    int m_error = 0;
};
