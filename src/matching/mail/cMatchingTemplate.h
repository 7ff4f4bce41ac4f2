#pragma once
// The matching mail renderer: one object per mail body. A body builder creates it,
// sets the members below, asks it once and releases it. The object holds a main
// database connection for its whole life (opened on creation, closed on destruction)
// and the key list of the text it scanned last.
//
// Template files live in AppFolder + "Temp\TempMail\", named by style (FrameFileName,
// PartsFileName) with ".txt" in text mode and ".html" otherwise; names are looked up
// without regard to letter case ("agent_O.html" serves "agent_o"). A file is read whole
// from CP932 and every line, the last too, ends with CR LF.
//
// Keys are "[[ %" name "% ]]" on one line: the shortest run from "[[ %" to the next
// "% ]]", in text order, one entry per occurrence. Replacement is exact (letter case
// counts) and replaces every occurrence.
//
// A property part (BuildBukkenPart) is filled from the property's row of T_取扱物件, or
// else of T_不要物件 (with that table's own fee queries); a property in neither gives "".
// Every step of it goes on after an error, so it never fails. In HTML mode every column
// value put into a part is escaped as HTML text, except the markup columns Webコメント,
// Webコメント2, 携帯Webコメント and フリーテキスト; special values (GetBukkenSpecialKey)
// come escaped for their place. Text mode escapes nothing.
//
// Nothing else here catches an error: a missing template file or a database error of
// the connection reaches the caller.
//
// Bodies (ReadTemplate, ReadMIXTemplate): the frame's own keys are filled by the frame
// steps 0 to 29 in order over one copy, a pass ending once the copy holds no key; a key
// whose condition fails becomes "". In HTML bodies the title, the wish texts, the
// captions, colours and the own address from the settings are escaped for their place;
// template files and explanation texts are the office's own markup and go in raw.
// Every body ends with ClearFixedKeys, so no key is left in it.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

class cMatchingTemplate {
public:
    // Opens the main database; its failure goes to the caller.
    cMatchingTemplate();
    ~cMatchingTemplate();
    cMatchingTemplate(const cMatchingTemplate&) = delete;
    cMatchingTemplate& operator=(const cMatchingTemplate&) = delete;

    // ---- what the body builder sets before it asks (each reads back as written) ----
    // Title of the frame: the customer's name, the company name, or empty.
    QString TitleContents;
    // Customer number and wish number ("1" to "10") of the wish block; "0" no block.
    QString CustNo = QStringLiteral("0");
    QString KibouNo;
    // Rows of the one-list body carry the links to the property's web pages.
    bool DatailFlg = false;
    // Template style 1 to 6: 1 matching_e, 2 matching_c, 3 matching_ph, 4 agent_m,
    // 5 agent_k, 6 agent_o.
    std::int32_t TempStyle = 0;
    // True: the ".txt" templates and no escaping; False: the ".html" templates.
    bool textmode = false;
    // Property numbers (decimal texts) in mail order: the one-list body and placement rows.
    QStringList SelectBukkenNo;
    // The recipient, kept for the HTML body builders.
    QString SendAddress;
    // The two lists of a two-list body: newly matched, and already sent; their link flags.
    QStringList MSelectBukkenNo;
    QStringList SSelectBukkenNo;
    bool MDatailFlg = false;
    bool SDatailFlg = false;

    // ---- template files ----
    // The folder of the templates, a native path ending with '/'.
    static QString TemplateFolder();
    // File names without extension of a style; "" outside 1 to 6.
    static QString FrameFileName(std::int32_t style);
    static QString PartsFileName(std::int32_t style);
    // The wish file of style 2.
    static QString WishFileName() { return QStringLiteral("matching_req"); }
    // ".txt" in text mode, else ".html".
    QString TemplateExtension() const;
    // The path of a template of this object's format: the folder's file whose name equals
    // name + extension without regard to letter case (an exact match first); when none
    // does, the path as asked, so that reading it fails.
    QString TemplatePath(const QString& name) const;
    // The same look-up of a file name with its extension (the template editor's parts).
    static QString FindTemplateFile(const QString& file);
    // The whole file from CP932, each line followed by CR LF. A missing file (also in a
    // missing folder) throws VbError 53 whose description names it, as a system path
    // under the data folder ("Temp\TempMail\matching_e.txt"); an unreadable one 70 / 57.
    static QString ReadTemplateFile(const QString& path);

    // ---- keys ----
    // Whether the text holds a key.
    static bool HasFixedKey(const QString& text);
    // Empties the key list, fills it with the text's keys and tells whether there were any.
    bool CollectFixedKeys(const QString& text);
    // The text with every key of its own removed (the key list then holds them).
    QString ClearFixedKeys(const QString& text);
    // The key list of the last scan.
    const QStringList& FixedKeys() const { return m_keys; }

    // ---- property part ----
    // The part filled for one property. The part must have been scanned by
    // CollectFixedKeys just before: the keys of the key list are filled, each by its
    // special value, else (when its name is a column of the row, compared exactly) by the
    // column's value; the keys left over are removed. An empty number gives the part
    // unchanged; a number that is no whole number, or a property in neither table, "".
    // position is the property's place in its list from 1, detail the list's link flag.
    QString BuildBukkenPart(const QString& part, const QString& bukkenNo, int position, bool detail);
    // The statement of a property part over table (T_取扱物件 or T_不要物件) for the fee
    // keys of keys, the property number bound to its one parameter: with joins
    // "SELECT <table>.*<columns> FROM <prefix><table> <joins> WHERE 物件番号=?", without
    // "SELECT * FROM <table> WHERE 物件番号=?". T_不要物件 joins its own fee queries
    // Q_不要物件諸費用1 to 4.
    static QString BukkenPartSql(const QStringList& keys, const QString& table);
    // The special value of a key for the property row ("" when the key is not special):
    // links to the property's web pages, captions, row colours and texts composed from
    // several columns. The key is compared whole and exactly. position is the property's
    // place in its list from 1, detail the list's link flag. In HTML mode the value is
    // ready for the page (link cells built here, every data text escaped). A failure
    // (a missing column, an overflow, an unreadable setting) throws; the caller then
    // treats the key as having no special value.
    QString GetBukkenSpecialKey(const QString& key, const ldb::Recordset& row, int position, bool detail);
    // The address of a video's watch page; the id is percent-encoded as the query value.
    static QString YoutubeWatchUrl(const QString& id);
    // The amount before the newest price change of a property ("85,000円"); "---" when
    // there is none or the history cannot be read.
    static QString GetPreviousPrice(const QString& bukkenNo);
    // The text of the column a key names, formatted for a mail (the same text for text
    // and HTML; escaping is done where it is put). A key naming no column of the row
    // throws the database's 3265; an amount beyond 32 bits for the yen texts VbError 6.
    static QString GetBukkenFieldValue(const QString& key, const ldb::Recordset& row);

    // ---- bodies ----
    // The one-list body of TempStyle (1 to 6) over SelectBukkenNo with DatailFlg.
    QString ReadTemplate();
    // The two-list body of TempStyle (1 to 3): the main list MSelectBukkenNo (MDatailFlg)
    // under the explanation of kind 5, the second list SSelectBukkenNo (SDatailFlg) under
    // that of kind sendKind (0 to 4); phoneFlag is the explanations' device (1 PC, 2 mobile
    // phone). In text mode or with phoneFlag 2 both lists stand in one frame; an HTML body
    // is the frame twice, the second copy without its title paragraph.
    QString ReadMIXTemplate(std::int16_t sendKind, std::int16_t phoneFlag);
    // The placement page's rows: rowTemplate filled once per entry of SelectBukkenNo, with
    // the row colour "even" / "odd" at "[[ %BG_COLOR% ]]" and the sheet PDF link at
    // "[[ %図面PDF% ]]"; an entry that is no whole number gives an empty row.
    QString GetFixedKeyFromPlacement(const QString& rowTemplate);

    // The explanation text of kind (情報) and device (携帯フラグ) from
    // 帯送信用雛型説明マスタ<n>, the first row by 表示順, ID; "" without one.
    static QString ReadExplanation(std::int16_t kind, std::int16_t phoneFlag);
    // Puts "<p>" + explanation + "<br>" under every title paragraph end of text.
    static QString InsertExplanation(const QString& text, const QString& explanation);
    // The text without its title paragraphs written with an empty title.
    static QString RemoveTitleParagraph(const QString& text);

    // ---- wish block ----
    // The 21 condition texts of a wish, in the order of WishKeyNames.
    static constexpr int kWishTexts = 21;
    // Reads the wish CustNo / KibouNo of 顧客希望管理<n> and sets the condition texts;
    // numbers that are no whole numbers, or no row, leave every text "".
    void BuildKibouBlock();
    // The wish block template with its keys filled and every other key removed.
    QString ReplaceKibouKeys(const QString& text);
    // The condition text of a wish key name ("希望賃料"); "" for any other name.
    QString KibouText(const QString& name) const;
    // The names of the wish keys ("希望種目" ...), in the order of the texts.
    static const QStringList& WishKeyNames();

private:
    struct Pass;
    QString runFramePass(const QString& frame, Pass& pass);
    QString frameValue(int step, Pass& pass);
    QString buildList(const QString& parts, const QStringList& numbers, bool detail);
    QString wishBlock();

    ldb::Database m_db;
    QStringList m_keys;
    QStringList m_wish = QStringList(kWishTexts, QString());
};
