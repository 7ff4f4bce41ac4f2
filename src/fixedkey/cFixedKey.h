#pragma once
// The fixed-key replacer. A fixed key is "[[ %" + name + "% ]]" inside a text (mail
// subjects and bodies, signatures, pages, templates); ReplaceKey replaces the keys of
// a text with the replacer's values, in three passes over the text:
//
//   1. the 24 built-in keys in index order (GetFixedKey): company, customer, staff and
//      agent values as set, today's date in the TodayStyle, eight property counts;
//   2. the user keys of 固定キーマスタ left in the text (counts of stored searches,
//      sums and differences of other keys, free texts with keys of their own);
//   3. the fields of the property SelectBukkenNo (T_取扱物件, else T_不要物件).
//
// Values inserted by a pass are part of the text for every later step. Keys are found
// by a lazy pattern that never spans a line break; replacements compare the key text
// exactly (letter case and width count). A key nobody replaces stays in the text.
//
//     cFixedKey fk;
//     mFixedKey::SetFixedKeyValues(fk, true, true);   // company values only
//     fk.setSelectBukkenNo(QString::number(no));      // when property keys apply
//     const QString body = fk.ReplaceKey(template_, -1, false);
//
// Text-producing operations never fail towards the caller: a failing step is skipped
// and the keys it would have replaced stay (a failing count or date removes its key).
// The eight counts and the counts of stored searches (keys and terms of expressions)
// are worked out at most once per replacer and kept for its life, as are those of the
// inner replacer that works out free-text keys; a text without keys costs one scan and
// no query. The queries of one replacement share one read of the database.
// Output is plain text: values are inserted as stored. In HTML mode (the website's
// pages) every value is escaped for HTML text: company and recipient values, the
// date, counts, free texts of user keys (filled in plain mode, then escaped once; the
// property keys left in them are filled by the property pass) and the property and
// building columns, except the columns that hold the office's HTML (HtmlColumn) and
// the program's markup of 徒歩_停歩 ("&nbsp;"). In attribute mode as well (a text for a
// quoted attribute) those columns are escaped too: markup cannot stand in an attribute.
//
// The replacer keeps a handle onto the main database from creation to release and
// opens it again when it finds it closed. One thread; one caller at a time.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

class QTextEdit;

class cFixedKey {
public:
    static constexpr int kBuiltInKeyCount = 24;

    // Reads TodayStyle (SysDat<n>.ini [CustomFixedProperty]) and NewUpDate
    // (SysHp.ini [Homepage], default 1) and opens the main database; a database that
    // cannot be opened now is opened again by the first step that needs it.
    cFixedKey();
    ~cFixedKey();
    cFixedKey(const cFixedKey&) = delete;
    cFixedKey& operator=(const cFixedKey&) = delete;

    // The property whose field keys are replaced; "" for none. Only a whole number
    // selects a property: any other text finds none and leaves the field keys.
    QString SelectBukkenNo() const { return m_selectBukkenNo; }
    void setSelectBukkenNo(const QString& number) { m_selectBukkenNo = number; }
    // Date style 0-6 of 本日; setting it does not save it (SetDayStyle does).
    std::int32_t TodayStyle() const { return m_todayStyle; }
    void setTodayStyle(std::int32_t style) { m_todayStyle = style; }
    // Values escaped for HTML text (see above); off for a new replacer.
    bool HtmlMode() const { return m_htmlMode; }
    void setHtmlMode(bool on) { m_htmlMode = on; }
    // With HTML mode: the text goes into a quoted attribute (see above); off for a new
    // replacer.
    bool AttributeMode() const { return m_attributeMode; }
    void setAttributeMode(bool on) { m_attributeMode = on; }
    // Reads through db from now on instead of the main database the replacer opened: a
    // read-only handle of its own for a thread that builds pages beside the program's
    // (ldb::ParallelReader), whose reads are each a statement by themselves.
    void useDatabase(const ldb::Database& db);
    // ReplaceKeyTou leaves a key that is no column of 棟マスタ as written instead of
    // removing it (the design previews show a mistyped key); off for a new replacer.
    bool KeepUnknownBuildingKeys() const { return m_keepUnknownBuildingKeys; }
    void setKeepUnknownBuildingKeys(bool on) { m_keepUnknownBuildingKeys = on; }
    // The columns whose text is the office's HTML and goes into a page as stored:
    // Webコメント, Webコメント2, 携帯Webコメント and フリーテキスト (letter case ignored).
    static bool HtmlColumn(const QString& name);

    // The values of the built-in keys 0-14 (write-only, "" until set).
    void setCompany(const QString& v) { m_company = v; }
    void setEmail(const QString& v) { m_email = v; }
    void setTEL(const QString& v) { m_tel = v; }
    void setFAX(const QString& v) { m_fax = v; }
    void setAddress(const QString& v) { m_address = v; }
    void setURL(const QString& v) { m_url = v; }
    void setPh_URL(const QString& v) { m_phUrl = v; }
    // Family and given name separated by a blank (half- or full-width).
    void setCustName(const QString& v) { m_custName = v; }
    void setTanto(const QString& v) { m_tanto = v; }
    void setCustOffice(const QString& v) { m_custOffice = v; }
    void setCustSection(const QString& v) { m_custSection = v; }
    void setCustPost(const QString& v) { m_custPost = v; }
    void setAgentName(const QString& v) { m_agentName = v; }

    // Shows the keys of an editor in blue bold type: colour and bold are cleared on
    // the whole document first, fonts and sizes stay; the caret, the selection and the
    // scroll position are kept and the box does not repaint in between. Matches a
    // lenient form (one or more blanks and percent signs each side, within a line).
    // True when the box holds at least one key. Emits no textChanged and leaves the
    // document's modified flag as it was.
    static bool HighlightFixedKey(QTextEdit* box);

    // Every key of the text, in order, duplicates kept, found as ReplaceKey finds them.
    static QStringList KeysIn(const QString& text);

    // The key text of built-in key index 0-23; "" for any other index.
    static QString GetFixedKey(int index);

    // The text with its keys replaced. intSelectKey is not read; blnPrevInstance True
    // leaves free-text user keys unevaluated.
    QString ReplaceKey(const QString& strText, std::int16_t intSelectKey = -1, bool blnPrevInstance = false);
    // As ReplaceKey, but the customer, staff and agent keys (indexes 7-14) stay for the
    // per-recipient sending of a bulk mail.
    QString ReplaceKeyAllSendMailer(const QString& strText, std::int16_t intSelectKey = -1,
                                    bool blnPrevInstance = false);
    // As ReplaceKeyAllSendMailer, with the columns of building touNo (棟マスタ) in place
    // of the property fields; every key no step replaces is removed (kept while
    // KeepUnknownBuildingKeys is on).
    QString ReplaceKeyTou(const QString& strText, std::int32_t touNo, std::int16_t intSelectKey = -1,
                          bool blnPrevInstance = false);

    // The number of rows the statement returns, counted by the database without
    // reading the rows; 0 for the empty text (nothing runs). strCountField is not
    // read. A statement that cannot run raises its DbError.
    std::int32_t GetBukkenSearchData(const QString& sql, const QString& strCountField = QStringLiteral("物件番号"));
    // Keeps count as the count of the stored search of user key keyText for the rest of
    // the replacer's life, as if the replacer had run it (a caller that has just counted
    // the search saves the second run, and keys that name it show the same count).
    void RememberSearchCount(const QString& keyText, std::int32_t count);

    // Today in the current style ("" for a style outside 0-6).
    QString GetTodayStyle() const;
    // Saves the style to SysDat<n>.ini [CustomFixedProperty] TodayStyle, then sets it.
    // Stores the style (VbError 75 when the file refuses it) and then takes it.
    void SetDayStyle(std::int32_t enmStyle);
    // Reloads TodayStyle from the settings file (a file that cannot be read keeps it).
    void ReadDayStyle();

private:
    enum class Variant { Normal, AllSendMailer, Tou };
    // A free text's own replacer: it reads through the handle of the replacer it serves
    // when that one has it open (a worker thread's replacer then opens nothing else), and
    // leaves it open at its end.
    cFixedKey(QStringList evaluating, const ldb::Database& served);

    QString run(const QString& text, Variant variant, bool prevInstance, std::int32_t touNo);
    // Scans the text: m_foundKeys, m_keyStarts, m_plainKeys. True when it holds a key.
    bool FindFixedKeys(const QString& text);
    // Replaces each key of the list (in its order, every occurrence) by its value and
    // leaves the scan describing the new text.
    void putValues(QString& text, const std::vector<std::pair<QString, QString>>& values);
    void replaceBuiltInKeys(QString& text, Variant variant);
    QString builtInValue(int index);
    QString plainBuiltInValue(int index);
    // The value as the mode wants it: escaped in HTML mode.
    QString forMode(const QString& value) const;
    QString GetCustFamilyName() const;
    QString GetCustGivenName() const;
    QString GetPropertyCount(int index);
    // The main database; inside a replacement its reads share one transaction.
    ldb::Database& database();

    // cFixedKey_userkeys.cpp
    struct UserKeyRow {
        int mode = -1;  // モード
        QString definition;
    };
    void replaceUserKeys(QString& text, bool prevInstance);
    // The rows of 固定キーマスタ of the keys, by key text (keys without a row are absent).
    QHash<QString, UserKeyRow> readUserKeys(const QStringList& keys);
    QString GetUserKeyValue(const QString& keyText, const UserKeyRow& row, bool prevInstance);
    // The count of a stored search, run once per replacer.
    QString searchCount(const QString& keyText, const QString& definition);
    // The value of an expression term: a count key's count, an expression key's
    // result; "" for anything else.
    QString GetUserKeyTerm(const QString& keyText, const QStringList& evaluating);
    // Raises an error for an expression that cannot be worked out (a count that cannot
    // run, an operator at the end, a result beyond 32 bits).
    std::int32_t EvaluateKeyExpression(const QString& definition, const QStringList& evaluating);

    // cFixedKey_fields.cpp
    // keepRecipientKeys: the keys of indexes 7-14 stay even where a column bears their name.
    void replacePropertyKeys(QString& text, bool keepRecipientKeys);
    void replaceBuildingKeys(QString& text, std::int32_t touNo);

    QString m_selectBukkenNo;
    std::int32_t m_todayStyle = 0;
    std::int32_t m_newUpDate = 1;
    bool m_htmlMode = false;
    bool m_attributeMode = false;
    bool m_keepUnknownBuildingKeys = false;
    QString m_company, m_email, m_tel, m_fax, m_address, m_url, m_phUrl;
    QString m_custName, m_tanto, m_custOffice, m_custSection, m_custPost, m_agentName;

    QHash<QString, QString> m_propertyColumns;              // columns of T_取扱物件 by folded name
    QStringList m_foundKeys;                                // every occurrence of the last scan
    QList<qsizetype> m_keyStarts;                           // where each begins
    bool m_plainKeys = true;                                // no occurrence holds a second "[[ %"
    std::array<QString, 8> m_countCache;                    // indexes 16-23; "" = not yet counted
    std::vector<std::pair<QString, QString>> m_searchCountCache;  // (key text, count) of stored searches
    // Keys the evaluation this replacer serves is inside (a free text's own replacer).
    QStringList m_evaluating;
    ldb::Database m_db;
    bool m_servedDb = false;                   // m_db is the served replacer's (not closed here)
    bool m_replacing = false;                  // inside run()
    std::unique_ptr<ldb::Transaction> m_reads;  // the reads of the current run
};
