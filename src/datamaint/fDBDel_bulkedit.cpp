// fDBDel: the bulk-edit path of the run button: the settings check with its questions
// and summary, and the property bulk edit.
//
// The check asks everything before the run: nothing ticked, nothing marked, the tab's
// doubtful or missing values, the typed agent names turned into agent numbers (kept in
// the boxes' tags), then the summary (Cancel is the default). The property bulk edit
// reads the panel once, then edits each marked property in one transaction of its own
// (PropertyBulkEdit); the image files follow its commit, recorded in the file journal
// inside it. The video removals of the run are handed to the video plug-in once, after
// the progress window has closed.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "core/os/FileJournal.h"
#include "datamaint/PropertyBulkEdit.h"
#include "datamaint/fDBDel.h"
#include "datamaint/fDBDel_setup.h"
#include "image/ImageFiles.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbDate.h"
#include "property/evaluation/cEvaluation.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "webui/sns/cSNSHelper.h"

using namespace Qt::StringLiterals;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Index 0 to 2 of the first checked button, or -1 when none is. Null entries are skipped, so a
// group with fewer than three buttons can share the array type.
int chosen(const std::array<QRadioButton*, 3>& options) {
    for (int i = 0; i < 3; ++i)
        if (options[std::size_t(i)] && options[std::size_t(i)]->isChecked())
            return i;
    return -1;
}

// CheckCode carries a '1' for a ticked entry: "000" counts as empty, "010" does not. A list that
// was never created counts as empty too, so callers need no null test of their own.
bool emptyList(cVFCheckGrid* list) { return list == nullptr || !list->CheckCode().contains(u'1'); }

QString names(cVFCheckGrid* list) { return list ? list->CheckNameString(QStringLiteral("、")).toString() : QString(); }

// "　【option】" of the chosen option of a list's group, "" when none is chosen.
QString optionNote(const std::array<QRadioButton*, 3>& options) {
    // The -1 of an unchosen group must be caught here, before it is used as an array index.
    const int i = chosen(options);
    return i < 0 ? QString() : QStringLiteral("　【") + options[std::size_t(i)]->text() + QStringLiteral("】");
}

// Takes a list's state out of the controls, so that the edit works on plain values. The mode is
// filled even without a list; code, names and items then keep their defaults.
PropertyBulkEdit::CodeList codeList(cVFCheckGrid* list, const std::array<QRadioButton*, 3>& options) {
    PropertyBulkEdit::CodeList c;
    c.mode = chosen(options);
    if (list) {
        c.code = list->CheckCode();
        c.names = names(list);
        c.items = list->CheckItems() ? int(list->CheckItems()->Count()) : 0;
    }
    return c;
}

} // namespace

// Returns true only when the user accepts the summary. Tab 1 is checked as agents, tab 2 as
// customers, any other value as properties. It also leaves the agent numbers in the tags of
// txtGyosya, which UpdateBukkenSetup reads, so for properties it has to run first.
bool fDBDel::BulkEditCheck(int tab) {
    static const char16_t* titles[] = {u"物件情報一括編集", u"業者情報一括編集", u"顧客情報一括編集"};
    // The clamp only keeps the index inside the three titles; the branches below test the
    // unclamped tab.
    const QString title = QString::fromUtf16(titles[std::clamp(tab, 0, 2)]);
    SetupPanel& p = *m_setupPanel;
    const int n = SelectCount;
    // Hands back false so that a failed check can show its message and leave the method in one
    // return statement.
    const auto stop = [&](const QString& text, int icon) {
        MsgBox::show(text, MsgBox::vbOKOnly | icon, title, this);
        return false;
    };
    // An ask: OK goes on, Cancel stops.
    const auto ask = [&](const QString& text) {
        return MsgBox::show(text, MsgBox::vbOKCancel | MsgBox::vbExclamation, title, this) == MsgBox::vbOK;
    };
    const auto summary = [&](const QString& text) {
        return MsgBox::show(text, MsgBox::vbOKCancel | MsgBox::vbInformation | MsgBox::vbDefaultButton2, title, this)
               == MsgBox::vbOK;
    };
    const QString none = QStringLiteral("「設定条件」から一括編集したい項目にチェックをつけてください。");
    const QString noRows = QStringLiteral("編集するデータを選択してください。");

    if (tab == 1) {
        if (!p.chkSetupG->isChecked())
            return stop(none, MsgBox::vbCritical);
        // The captions are joined without a separator. The same string serves as the test for
        // "nothing ticked" and as the text of the summary.
        QString roles;
        for (QCheckBox* c : p.chkSyubetuG)
            if (c->isChecked())
                roles += c->text();
        if (roles.isEmpty())
            return stop(QStringLiteral("編集したい種別にチェックをつけてください。"), MsgBox::vbCritical);
        if (n <= 0)
            return stop(noRows, MsgBox::vbInformation);
        QString head = QString::number(n) + QStringLiteral("社の業者情報を") + kCrLf + kCrLf;
        // Shortens the opening for the message: with three agents marked, "3社の業者情報を" becomes
        // "3社の情報を".
        head.remove(QStringLiteral("業者"));
        return summary(head + QStringLiteral("業者種別\t：　") + roles + kCrLf + kCrLf + QStringLiteral("で設定します。") + kCrLf
                       + QStringLiteral("よろしいですか？"));
    }

    if (tab == 2) {
        if (std::none_of(p.chkSetupC.begin(), p.chkSetupC.end(), [](QCheckBox* c) { return c->isChecked(); }))
            return stop(none, MsgBox::vbCritical);
        if (n <= 0)
            return stop(noRows, MsgBox::vbInformation);
        // Fixed captions exist for boxes 0 to 6; from 7 on the box's own text is used. Box 10 is
        // the status list and is treated separately below.
        static const char16_t* labels[] = {u"理由", u"職業", u"来店", u"ランク", u"担当者", u"契約", u"人員"};
        const auto label = [&](int i) { return i < 7 ? QString::fromUtf16(labels[i]) : p.chkSetupC[std::size_t(i)]->text(); };
        // Boxes 0 to 9 share their index with the combo that holds the value, so both arrays must
        // keep the same order. A blank value is allowed, but only after a question of its own; the
        // question comes last in the condition so that it appears just for a ticked box with a
        // blank combo.
        for (int i = 0; i < 10; ++i)
            if (p.chkSetupC[std::size_t(i)]->isChecked() && p.custCombos[std::size_t(i)]->currentText().isEmpty()
                && !ask(label(i) + QStringLiteral("が空欄で設定されています。") + kCrLf + QStringLiteral("この設定で登録しますか。")))
                return false;
        const bool statuses = p.chkSetupC[10]->isChecked();
        // An empty status list goes on only with the second option (index 1) and a confirmation.
        // With another option, or none chosen (-1), the check stops.
        if (statuses && emptyList(p.sekkyaku.get())) {
            if (chosen(p.optCustomerC) != 1)
                return stop(QStringLiteral("編集したい接客管理にチェックしてください｡"), MsgBox::vbCritical);
            if (!ask(QStringLiteral("接客管理が選択されていません。") + kCrLf + QStringLiteral("この設定で登録しますか。")))
                return false;
        }
        QString text = QString::number(n) + QStringLiteral("人の顧客情報を") + kCrLf + kCrLf;
        for (int i = 0; i < 10; ++i)
            if (p.chkSetupC[std::size_t(i)]->isChecked())
                text += label(i) + QStringLiteral("\t：　") + p.custCombos[std::size_t(i)]->currentText() + kCrLf;
        if (statuses)
            text += QStringLiteral("接客管理\t：　") + names(p.sekkyaku.get()) + optionNote(p.optCustomerC) + kCrLf;
        return summary(text + kCrLf + QStringLiteral("で設定します。") + kCrLf + QStringLiteral("よろしいですか？"));
    }

    // properties
    const auto t = [&p](int i) { return p.chkSetup[std::size_t(i)]->isChecked(); };
    // Ticked items are tested before marked rows, so a user who has done neither is first told to
    // choose an item.
    if (std::none_of(p.chkSetup.begin(), p.chkSetup.end(), [](QCheckBox* c) { return c->isChecked(); }))
        return stop(none, MsgBox::vbCritical);
    if (n < 1)
        return stop(noRows, MsgBox::vbInformation);
    // The date is compulsory for its item: an unreadable one stops the check instead of asking,
    // and the message names the date column chosen in cboDay.
    if (t(2) && !VbDate::IsDate(p.txtDate->text()))
        return stop(p.cboDay->currentText() + QStringLiteral("が正しくありません。"), MsgBox::vbCritical);
    // Ties each item number to its list, its option group and the word for the messages. The three
    // lists then follow one rule: empty is accepted only with the option at index 1, and only
    // after a question.
    const struct {
        int item;
        cVFCheckGrid* list;
        const std::array<QRadioButton*, 3>* options;
        const char16_t* word;
    } lists[] = {{11, p.syumoku.get(), &p.optSyumoku, u"種目"},
                 {3, p.tokusen.get(), &p.optSyubetu, u"特選"},
                 {4, p.tokusyoku.get(), &p.optTokusyoku, u"特色"}};
    for (const auto& l : lists) {
        if (!t(l.item) || !emptyList(l.list))
            continue;
        const QString word = QString::fromUtf16(l.word);
        if (chosen(*l.options) != 1)
            return stop(QStringLiteral("編集したい") + word + QStringLiteral("にチェックしてください｡"), MsgBox::vbCritical);
        if (!ask(word + QStringLiteral("が選択されていません。") + kCrLf + QStringLiteral("この設定で登録しますか。")))
            return false;
    }
    // The words for line and station come from the settings, so the question and the summary must
    // both use these variables, not fixed text.
    const QString line = ConfigSetting.lineWord(), station = ConfigSetting.stationWord();
    const QString mayWrite = kCrLf + QStringLiteral("この設定で登録しますが、よろしいですか？");
    // One blank of the two is enough for the question, and both blank still give a single
    // question.
    if (t(5) && (p.cobStation->currentText().isEmpty() || p.cobTrain->currentText().isEmpty())
        && !ask(line + QStringLiteral("か") + station + QStringLiteral("が選択されていません。") + kCrLf
                + QStringLiteral("この設定で登録しますか。")))
        return false;
    if (t(8) && (p.txtFuri->text().isEmpty() || p.txtBukken->text().isEmpty())
        && !ask(QStringLiteral("物件名もしくは、フリガナが空欄になっています。") + mayWrite))
        return false;
    // Asked whenever the kind is ticked, without comparing kinds: the marked properties may differ
    // in their present kind, and the warning is worded for that.
    if (t(12)
        && !ask(QStringLiteral("前回の種別と変更種別が違う場合、種目、特選、特色のチェックがリセットされます。") + mayWrite))
        return false;
    // Index 0 is item 9 and the 元付 agent, index 1 is item 10 and the 客付 agent. The tag is written
    // before the question, so that after OK the number is already in place.
    for (int i = 0; i < 2; ++i) {
        if (!t(9 + i))
            continue;
        VbTextBox* box = p.txtGyosya[std::size_t(i)];
        const QString role = i == 0 ? QStringLiteral("元付") : QStringLiteral("客付");
        const QString blank = role + QStringLiteral("業者を空欄で登録しますが、よろしいですか？");
        bool ok = true;
        if (!box->text().isEmpty()) {
            // A result of 0 means that the name matched no agent. The tag then holds "0", the same
            // value as for a blank box, and the user decides whether to register that.
            const qint64 no = GetGyosyaNo(box->text(), role);
            VbControl::setTag(box, QString::number(no));
            if (no == 0)
                ok = ask(QStringLiteral("存在しない") + role + QStringLiteral("業者が選択されています。") + kCrLf + blank);
        } else {
            VbControl::setTag(box, QStringLiteral("0"));
            ok = ask(role + QStringLiteral("業者が設定されていません。") + kCrLf + blank);
        }
        // A refusal empties the tag again, so the number of a rejected entry does not stay with
        // the box.
        if (!ok) {
            VbControl::setTag(box, QString());
            return false;
        }
    }
    const struct {
        int item;
        VbComboBox* box;
        const char16_t* text;
    } blanks[] = {{13, p.cobHeyaType, u"タイプが空欄になっています。"},
                  {14, p.cobSyougaku, u"小学校区が空欄になっています。"},
                  {15, p.cobChuugaku, u"中学校区が空欄になっています。"}};
    // These three may be registered blank once confirmed; the unselected items are skipped before
    // their combo is looked at.
    for (const auto& b : blanks)
        if (t(b.item) && b.box->currentText().isEmpty() && !ask(QString::fromUtf16(b.text) + mayWrite))
            return false;
    // Unlike the blanks above, a missing confirmation date cannot be accepted: the check stops
    // here.
    if (t(17) && p.txtKakunin->text().isEmpty())
        return stop(QStringLiteral("確認予定日が空欄になっています。"), MsgBox::vbExclamation);
    if (t(18) && p.cobTantousha->currentText().isEmpty()
        && !ask(QStringLiteral("物件担当者が空欄になっています。") + mayWrite))
        return false;

    // From here on nothing is validated; the text is put together from the ticked items and shown
    // once. A new item that should be confirmed by the user needs its line here.
    QString text = QString::number(n) + QStringLiteral("件の物件情報を") + kCrLf + kCrLf;
    const auto add = [&text](const QString& s) { text += s + kCrLf; };
    const QString sep = QStringLiteral("\t：　"), colon = QStringLiteral("：　");
    if (t(0))
        add(QStringLiteral("物件分類") + sep + p.cmbHide->currentText());
    if (t(1))
        add(QStringLiteral("ＨＰ設定") + sep + p.rbnHpUp->text());
    if (t(2))
        add(p.cboDay->currentText() + sep + p.txtDate->text());
    if (t(11))
        add(QStringLiteral("種目") + sep + names(p.syumoku.get()) + optionNote(p.optSyumoku));
    if (t(3))
        add(QStringLiteral("特選") + sep + names(p.tokusen.get()) + optionNote(p.optSyubetu));
    if (t(4))
        add(QStringLiteral("特色") + sep + names(p.tokusyoku.get()) + optionNote(p.optTokusyoku));
    if (t(5)) {
        add(line + p.cboTrainClass->currentText() + sep + p.cobTrain->currentText());
        add(station + p.cboTrainClass->currentText() + sep + p.cobStation->currentText());
    }
    if (t(6))
        add(QStringLiteral("物件公開") + sep + p.cboBukkenKokai->currentText());
    if (t(7))
        add(QStringLiteral("画像公開") + sep + p.cboGazoKokai->currentText());
    if (t(8)) {
        add(QStringLiteral("物件名") + sep + p.txtBukken->text());
        add(QStringLiteral("物件名フリガナ") + colon + p.txtFuri->text());
    }
    if (t(9))
        add(QStringLiteral("元付業者名") + colon + p.txtGyosya[0]->text());
    if (t(10))
        add(QStringLiteral("客付業者名") + colon + p.txtGyosya[1]->text());
    if (t(13))
        add(QStringLiteral("タイプ") + colon + p.cobHeyaType->currentText());
    if (t(14))
        add(QStringLiteral("小学校区") + colon + p.cobSyougaku->currentText());
    if (t(15))
        add(QStringLiteral("中学校区") + colon + p.cobChuugaku->currentText());
    if (t(12))
        add(QStringLiteral("種別") + sep + p.cmbSyubetu->currentText());
    // The second button's caption is used whenever the first is not checked, which matches
    // UpdateBukkenSetup, where jisya is simply the state of the first.
    if (t(16))
        add(QStringLiteral("自社") + colon + (p.rbnJisya[0]->isChecked() ? p.rbnJisya[0] : p.rbnJisya[1])->text());
    if (t(18))
        add(QStringLiteral("物件担当者") + colon + p.cobTantousha->currentText());
    if (t(19)) {
        static const char16_t* video[] = {u"YoutubeID：　取得する", u"YoutubeID：　削除する", u"Youtube：　削除する"};
        // With no video option chosen the index is -1 and the line is left out.
        if (const int o = chosen(p.optYoutube); o >= 0)
            add(QString::fromUtf16(video[o]));
    }
    if (t(20))
        add(QStringLiteral("ポータル公開設定") + sep + p.rbnPortalUp->text());
    text += kCrLf + QStringLiteral("で設定します。") + kCrLf;
    if (t(7))
        text += kCrLf + QStringLiteral("※画像公開は全ての画像を『") + p.cboGazoKokai->currentText() + QStringLiteral("』に設定します。")
                + kCrLf + kCrLf;
    return summary(text + QStringLiteral("よろしいですか？"));
}

// Copies the panel into one Settings value before the run, so that the marked records are edited
// with the same values. runMarked then calls the lambda with a record number and its grid row. The
// agent numbers rely on BulkEditCheck having filled the tags.
void fDBDel::UpdateBukkenSetup() {
    SetupPanel& p = *m_setupPanel;
    PropertyBulkEdit::Settings s;
    for (int i = 0; i < 21; ++i)
        s.ticked[std::size_t(i)] = p.chkSetup[std::size_t(i)]->isChecked();
    s.newClass = p.cmbHide->listIndex();
    s.newClassText = p.cmbHide->currentText();
    s.hpUp = p.rbnHpUp->isChecked();
    s.dayColumn = p.cboDay->currentText();
    s.date = p.txtDate->text();
    s.syumoku = codeList(p.syumoku.get(), p.optSyumoku);
    s.tokusen = codeList(p.tokusen.get(), p.optSyubetu);
    s.tokusyoku = codeList(p.tokusyoku.get(), p.optTokusyoku);
    // Slot 0, or no selection, gives an empty suffix; slot 1 gives "2" and slot 2 gives "3".
    const int slot = p.cboTrainClass->listIndex();
    s.suffix = slot > 0 ? QString::number(slot + 1) : QString();
    s.lineName = p.cobTrain->currentText();
    // Row 0 and "no selection" (-1) both yield 0; from row 1 on the value is the item data, not
    // the row.
    const auto position = [](const VbComboBox* box) {
        const int at = box->listIndex();
        return at >= 1 ? box->itemData(at) : 0;
    };
    s.lineIndex = position(p.cobTrain);
    s.stationName = p.cobStation->currentText();
    s.stationIndex = position(p.cobStation);
    s.publishOption = p.cboBukkenKokai->listIndex();
    s.gazoOption = p.cboGazoKokai->listIndex();
    s.name = p.txtBukken->text();
    s.furigana = p.txtFuri->text();
    // An empty or non-numeric tag turns into 0 here, the same value that a confirmed blank or
    // unknown agent has.
    s.motoNo = VbControl::tag(p.txtGyosya[0]).toInt();
    s.kyakuNo = VbControl::tag(p.txtGyosya[1]).toInt();
    s.newKind = p.cmbSyubetu->listIndex();
    s.type = p.cobHeyaType->currentText();
    s.syougaku = p.cobSyougaku->currentText();
    s.chuugaku = p.cobChuugaku->currentText();
    s.jisya = p.rbnJisya[0]->isChecked();
    s.days = p.txtKakunin->text().toInt();
    s.tantou = p.cobTantousha->currentText();
    s.youtube = chosen(p.optYoutube);
    s.portalUp = p.rbnPortalUp->isChecked();
    // A borrowed pointer: the window keeps ownership, so m_evaluation must not be replaced while
    // the run uses it.
    if (ConfigSetting.EvaluationFunction == 1)
        s.evaluation = m_evaluation.get();

    FlexGrid& grid = *m_grids[0];
    // ColIndex may report a missing column with a negative value; the edit then receives an empty
    // class text instead of reading the grid.
    const int classCol = grid.ColIndex(QStringLiteral("物件分類"));
    QString removals;
    runMarked(
        0, QStringLiteral("物件情報を更新中・・・"), QStringLiteral("物件一括編集"), QStringLiteral("UpdateBukkenSetup"),
        [&](ldb::Database& db, qint32 no, int row) {
            // Declared outside the transaction block because the journal is still needed after the
            // commit, when the files move.
            FileJournal journal(db, FileJournal::kMainTable);
            PropertyBulkEdit::Outcome out;
            {
                // The inner block ends the transaction before any file is touched. If the edit
                // throws, the commit, the removal lines and the file move are all skipped for this
                // record.
                ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
                out = PropertyBulkEdit::EditRecord(db, no, classCol >= 0 ? grid.TextMatrix(row, classCol) : QString(), s);
                const PropertyBulkEdit::ImageStep& im = out.images;
                if (im.move) {
                    try {
                        // The plan takes the same arguments as the Move below. Change them
                        // together, or the recorded moves will no longer be the ones carried out.
                        ImageFiles::RecordPlan(journal, ImageFiles::MovePlan(no, -1, im.oldClass, im.newClass, im.oldPublish,
                                                                             im.newPublish, im.oldMember, im.newMember));
                    } catch (const VbError& e) {
                        // Left to the move after the commit, which shows its failure.
                        Logger().WarnOut(QStringLiteral("fDBDel.UpdateBukkenSetup: image moves not recorded"), e.number(),
                                         e.description());
                    }
                }
                tx.commit();
            }
            // Collected after the commit, so a record whose edit failed adds no video to the
            // removal list.
            removals += out.youtubeLines;
            if (const PropertyBulkEdit::ImageStep& im = out.images; im.move) {
                try {
                    ImageFiles::Move(no, -1, im.oldClass, im.newClass, im.oldPublish, im.newPublish, im.oldMember,
                                     im.newMember);
                    // Reached only when the move returned normally. On an AppError the journal is
                    // finished and the error passed on, so that runMarked learns of it although
                    // the database edit stays committed.
                    journal.done();
                } catch (const AppError&) {
                    journal.finish();
                    throw;
                }
            }
        },
        QStringLiteral("物件番号"), false);
    // The window is disabled for the hand-over and enabled again afterwards; DeleteYoutubeMovies
    // catches standard exceptions, so such a failure does not leave it disabled.
    if (!removals.isEmpty()) {
        setEnabled(false);
        DeleteYoutubeMovies(removals);
        setEnabled(true);
    }
}

// Takes the list by value because it trims it: "a\r\nb\r\n" becomes "a\r\nb", so the last line
// break does not add an empty entry.
void fDBDel::DeleteYoutubeMovies(QString list) {
    if (list.endsWith(kCrLf))
        list.chop(2);
    try {
        cSNSHelper sns;
        sns.setSNSApp(cSNSHelper::Youtube);
        sns.DeleteData(list);
    } catch (const std::exception& e) {
        // The run is complete; a failed hand-over only leaves the videos online.
        Logger().WarnOut(QStringLiteral("fDBDel.DeleteYoutubeMovies"), 0, QString::fromUtf8(e.what()));
    }
}
