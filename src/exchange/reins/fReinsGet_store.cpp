// The storing-time conversions of the REINS import window: the codes the import run
// derives from a row's type text, the automatic single/family judgement, the
// mail-publication preset and the floor text (fReinsGet.h, last block).

#include <QRadioButton>

#include "core/data/cRoomConverter.h"
#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/fReinsGet.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

namespace {

// Length of a 特選コード: the character at index n is the mark of 特選No n, so numbers 0 to 199 fit.
constexpr int kSpecialCount = 200;
constexpr int kTypeCount = 2;

// Any letter other than k counts as business; writeRow passes k or z.
bool residential(const QString& kindLetter) { return kindLetter == u"k"; }

// Closes the master's recordset however the loop over it ends.
struct Closing {
    ldb::Recordset& rs;
    ~Closing() { rs.close(); }
};

} // namespace

// Marks are only added here: a match sets its character to 1 and nothing sets one back to 0, so
// marks already in currentCode survive. A current code that is not exactly 200 characters long is
// replaced by zeros first. An empty type text gives an empty code, not the current one.
QString fReinsGet::MakeTokusenCode(const QString& typeText, const QString& currentCode, const QString& kindLetter) {
    if (typeText.isEmpty())
        return QString();
    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=?"),
                                           ldb::RecordsetKind::Snapshot, 0, {residential(kindLetter) ? 0 : 1});
    Closing close{rs};
    QString code = currentCode.size() == kSpecialCount ? currentCode : QString(kSpecialCount, u'0');
    for (; !rs.eof(); rs.moveNext()) {
        const ldb::Field no = rs[u"特選No"];
        const ldb::Field name = rs[u"特選名称"];
        if (no.isNull() || name.isNull())
            continue;
        // The number is used directly as an index into the code, so the range check must come
        // before the write. 199 marks the last character; 200 or a negative number is skipped.
        const qint64 position = no.toLong();
        if (position < 0 || position >= kSpecialCount)
            continue;
        // Plain substring search: wildcard characters in the name have no special meaning here,
        // unlike in MakeSyumokuCode.
        if (typeText.contains(name.text(), Qt::CaseSensitive))
            code[position] = u'1';
    }
    return code;
}

QString fReinsGet::MakeSyumokuCode(const QString& typeText, const QString& currentCode, const QString& kindLetter) {
    if (typeText.isEmpty())
        return QString();
    // The two entries of a kind are the 種目マスタ rows ID 0 and 1 (residential) or 2
    // and 3 (business); the position in the code is the entry's place in its pair.
    const int first = residential(kindLetter) ? 0 : 2;
    // For business rows first is 2, so IDs 2 and 3 are read, and ID 3 lands at position 3 - 2 = 1.
    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM 種目マスタ WHERE ID>=? AND ID<=? ORDER BY ID"),
                                           ldb::RecordsetKind::Snapshot, 0, {first, first + kTypeCount - 1});
    Closing close{rs};
    QString code = currentCode.size() == kTypeCount ? currentCode : QStringLiteral("00");
    const QString text = ReinsConvert::Trim(typeText);
    for (; !rs.eof(); rs.moveNext()) {
        const ldb::Field name = rs[u"名称"];
        if (name.isNull())
            continue;
        const qint64 position = rs[u"ID"].toLong(-1) - first;
        if (position < 0 || position >= kTypeCount)
            continue;
        // The master's name is itself the pattern, matched against the whole trimmed type text. An
        // invalid pattern throws instead of being skipped, which makes writeInTransaction undo the
        // row; the Closing guard still closes the recordset.
        const ldb::LikePattern pattern = ldb::LikePattern::compile(name.text(), Qt::CaseSensitive);
        if (!pattern.isValid())
            throw VbError(93, QStringLiteral("パターン文字列が不正です。"), QStringLiteral("fReinsGet.MakeSyumokuCode"));
        if (pattern.match(text))
            code[position] = u'1';
    }
    return code;
}

// Starts from the given two-character code and only raises marks, so a mark set by MakeSyumokuCode
// stays whatever the thresholds say. A missing character is read as 0, and the result has two
// characters even for an empty code.
QString fReinsGet::JudgeSyumoku(qint32 rooms, const QString& planType, double area, const QString& code) {
    QChar single = code.size() > 0 ? code[0] : QChar(u'0');
    QChar family = code.size() > 1 ? code[1] : QChar(u'0');
    if (ctl<VbCheckBox>(QStringLiteral("chkShumoku"))->value() == 1) {
        if (ctl<QRadioButton>(QStringLiteral("opMadoriMenseki"), 0)->isChecked()) {
            // A threshold is in force when its room count is not 0 and a floor-plan type
            // (an entry after the empty first one) is chosen.
            auto threshold = [this](const char16_t* roomBox, const char16_t* typeCombo, int& thresholdCode) {
                const double roomsValue = VbConvert::Val(ctl<VbTextBox>(QString::fromUtf16(roomBox))->text());
                const auto* combo = ctl<VbComboBox>(QString::fromUtf16(typeCombo));
                if (roomsValue == 0 || combo->listIndex() < 1)
                    return false;
                thresholdCode = RoomConverter().GetMadoriCode(VbConvert::CInt(roomsValue), combo->text());
                return true;
            };
            const int own = RoomConverter().GetMadoriCode(rooms, planType);
            int limit = 0;
            // Limit is filled only when threshold returns true, so the order of the && operands
            // matters. Both comparisons include equality: a room whose code equals both limits
            // gets 11.
            if (threshold(u"txtSingleRoom", u"CmbSingle", limit) && own <= limit)
                single = u'1';
            if (threshold(u"txtFamilyRoom", u"CmbFamily", limit) && own >= limit)
                family = u'1';
        } else if (ctl<QRadioButton>(QStringLiteral("opMadoriMenseki"), 1)->isChecked()) {
            const QString singleArea = ctl<VbTextBox>(QStringLiteral("txtSingleMenseki"))->text();
            const QString familyArea = ctl<VbTextBox>(QStringLiteral("txtFamilyMenseki"))->text();
            // With limits 30 for single and 50 for family, an area of 25 marks single, 60 marks
            // family and 40 marks neither. An empty box switches its limit off, while a typed 0 is
            // still a limit.
            if (!singleArea.isEmpty() && VbConvert::Val(singleArea) >= area)
                single = u'1';
            if (!familyArea.isEmpty() && VbConvert::Val(familyArea) <= area)
                family = u'1';
        }
    }
    return QString(single) + family;
}

// Takes effect only while the record is being added, so the call must fall between addNew and
// update. An overwritten property keeps its publication settings.
void fReinsGet::SetMailKokai(ldb::Recordset& record) {
    if (ctl<VbCheckBox>(QStringLiteral("chkInputWay"))->value() != 1 || record.editMode() != ldb::EditAdd)
        return;
    record[u"公開オプション"] = 1;
    record[u"HP公開"] = true;
}

QString fReinsGet::FlrStrChng(const QString& floor) {
    if (floor.isEmpty())
        return QStringLiteral("0");
    // A basement floor becomes negative by text replacement: B2 gives -2, and whatever follows the
    // B is kept as it is.
    if (floor.front() == u'B')
        return u'-' + floor.mid(1);
    return ReinsConvert::NumberText(VbConvert::Val(floor));
}

// The converter is created on first use and then kept, so a loop over many rows shares one. The
// reference stays valid as long as m_roomConverter holds the object.
cRoomConverter& fReinsGet::RoomConverter() {
    if (!m_roomConverter) {
        m_roomConverter = std::make_shared<cRoomConverter>();
        m_roomConverter->setDatabase(m_db);
    }
    return *m_roomConverter;
}
