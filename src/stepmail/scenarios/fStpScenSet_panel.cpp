// fStpScenSet: the step panel (a new step or the step picked in the list), its input
// rules, the document choice through the document list and the apply into the step
// work table.

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/input/cSpinBox.h"
#include "core/input/cTabOrder.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "stepmail/documents/fStpDocEdit.h"
#include "stepmail/documents/fStpDocument.h"
#include "stepmail/scenarios/fStpScenSet.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }

const QString kAction = QStringLiteral("Action");

void exclaim(QWidget* parent, const QString& text, const QString& title) {
    MsgBox::show(text, MsgBox::vbExclamation | MsgBox::vbOKOnly, title, parent);
}

std::int32_t tagId(const VbTextBox* box) { return box->tag().trimmed().toInt(); }

bool digitsOnly(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

void fStpScenSet::buildPanel(QWidget* frame) {
    frStepEdit = new QFrame(frame);
    frStepEdit->setObjectName(QStringLiteral("frStepEdit"));
    static_cast<QFrame*>(frStepEdit)->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(frStepEdit);
    const auto label = [&](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, frStepEdit);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, frStepEdit);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    auto* modes = new QHBoxLayout;
    const QString captions[2] = {QStringLiteral(" 追加"), QStringLiteral(" 変更")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(captions[i], frStepEdit);
        b->setObjectName(QStringLiteral("rbnStepEdit(%1)").arg(i));
        b->setCheckable(true);
        modes->addWidget(b);
        rbnStepEdit << b;
        connect(b, &QPushButton::clicked, this, [this, b, i] {
            if (!b->isChecked()) {  // the pressed ribbon stays pressed
                b->setChecked(true);
                return;
            }
            b->setChecked(false);
            pressRibbon(rbnStepEdit, i);
        });
    }
    labStepNo = label("labStepNo", QStringLiteral("ステップNo：000"));
    modes->addWidget(labStepNo);
    modes->addStretch(1);
    pbStepApply = button("pbStepApply", QStringLiteral(" ステップ登録"));
    modes->addWidget(pbStepApply);
    g->addLayout(modes, 0, 0, 1, 8);

    g->addWidget(label("labDeliSpan", QStringLiteral("配信間隔を設定してください*")), 1, 0, 1, 8);
    labStart = label("labStart", QStringLiteral("前ステップ配信から"));
    txtSpan = new VbTextBox(QStringLiteral("txtSpan"), frStepEdit);
    txtSpan->setText(QStringLiteral("1"));
    updSpan = new UpDownButtons(QStringLiteral("updSpan"), frStepEdit);
    spinSpan = new cSpinBox(this);
    spinSpan->setSourceTextBox(txtSpan);
    spinSpan->setSourceUpDown(updSpan);
    spinSpan->setFreeTyping(true);
    spinSpan->setMin(0);
    spinSpan->setMax(999);
    spinSpan->setValue(1);
    cobSpanUnit = new VbComboBox(QStringLiteral("cobSpanUnit"), frStepEdit);
    for (const char16_t* unit : {u"日後", u"週間後", u"ヶ月後", u"年後"})
        cobSpanUnit->addItem(S(unit));
    txtTime = new VbTextBox(QStringLiteral("txtTime"), frStepEdit);
    updTime = new UpDownButtons(QStringLiteral("updTime"), frStepEdit);
    spinTime = new cSpinBox(this);
    spinTime->setSourceTextBox(txtTime);
    spinTime->setSourceUpDown(updTime);
    spinTime->setFreeTyping(true);
    spinTime->setMin(0);
    spinTime->setMax(23);
    spinTime->setValue(12);
    g->addWidget(labStart, 2, 0);
    g->addWidget(txtSpan, 2, 1);
    g->addWidget(updSpan, 2, 2);
    g->addWidget(cobSpanUnit, 2, 3);
    g->addWidget(label("labDeliTime", QStringLiteral("配信時間")), 2, 4);
    g->addWidget(txtTime, 2, 5);
    g->addWidget(updTime, 2, 6);
    g->addWidget(label("labDeliTimeUnit", QStringLiteral("時頃")), 2, 7);

    g->addWidget(label("Label6", QStringLiteral("配信内容を設定してください*")), 3, 0, 1, 8);
    const auto documentRow = [&](int row, const char* labelName, const QString& caption, VbTextBox*& box,
                                 const char* boxName, QPushButton*& sel, const char* selName, QPushButton*& del,
                                 const char* delName) {
        g->addWidget(label(labelName, caption), row, 0);
        box = new VbTextBox(QString::fromLatin1(boxName), frStepEdit);
        box->setLocked(true);
        g->addWidget(box, row, 1, 1, 5);
        sel = button(selName, QStringLiteral("選択"));
        del = button(delName, QStringLiteral("解除"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(sel);
        buttons->addWidget(del);
        g->addLayout(buttons, row, 6, 1, 2);
    };
    documentRow(4, "labDeliPcDoc", QStringLiteral("PC用"), txtDocPc, "txtDocPc", pbDocPcSel, "pbDocPcSel", pbDocPcDel,
                "pbDocPcDel");
    documentRow(5, "labDeliMobileDoc", QStringLiteral("携帯用"), txtDocMobile, "txtDocMobile", pbDocMobileSel,
                "pbDocMobileSel", pbDocMobileDel, "pbDocMobileDel");
    g->setColumnStretch(1, 1);

    connect(pbStepApply, &QPushButton::clicked, this, &fStpScenSet::pbStepApply_Click);
    connect(pbDocPcSel, &QPushButton::clicked, this, [this] { pbDocSel_Click(1); });
    connect(pbDocMobileSel, &QPushButton::clicked, this, [this] { pbDocSel_Click(2); });
    connect(pbDocPcDel, &QPushButton::clicked, this, [this] { pbDocDel_Click(1); });
    connect(pbDocMobileDel, &QPushButton::clicked, this, [this] { pbDocDel_Click(2); });
    connect(cobSpanUnit, &VbComboBox::Click, this, &fStpScenSet::cobSpanUnit_Click);
    for (VbTextBox* box : {txtSpan, txtTime}) {
        connect(box, &VbTextBox::KeyPress, this, [](int& key) {
            if (key >= 32 && (key < '0' || key > '9'))
                key = 0;
        });
    }
    connect(txtSpan, &VbTextBox::Validate, this, [this](bool& cancel) { cancel = !txtSpan_Validate(); });
    connect(txtTime, &VbTextBox::Validate, this, [this](bool& cancel) { cancel = !txtTime_Validate(); });
    connect(txtSpan, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == 13 && txtSpan_Validate())
            m_tabs->NextSetFocus(txtSpan);
    });
    connect(txtTime, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == 13)
            m_tabs->NextSetFocus(txtTime);
    });
    connect(txtDocPc, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == 13)
            txtDocMobile->setFocus();
    });
    cobSpanUnit->installEventFilter(this);
}

bool fStpScenSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cobCategory) {
                txtName->setFocus();
                return true;
            }
            if (watched == cobMailAccount) {
                txtMemo->setFocus();
                return true;
            }
            if (watched == cobSpanUnit) {
                m_tabs->NextSetFocus(cobSpanUnit);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- modes

void fStpScenSet::headingCurrent() {
    fgStepList->clearSelection();
    fgStepList->setRow(0);
    fgStepList->setCol(0);
}

void fStpScenSet::setStepStart(std::int32_t stepNo) {
    labStart->setText(stepNo == 1 ? QStringLiteral("配信開始から") : QStringLiteral("前ステップ配信から"));
}

void fStpScenSet::setSpanMinimum() {
    spinSpan->setMin(TargetStepNo == 1 && cobSpanUnit->listIndex() == 0 ? 0 : 1);
}

void fStpScenSet::rbnStepEdit_Click(int index, bool value) {
    showRibbonColour(rbnStepEdit[index], value);
    if (index == 1 && !value && IsEditStepChanged(1, false)) {
        const int answer = MsgBox::show(QStringLiteral("ステップ内容が変更されています。更新しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3,
                                        QStringLiteral("ステップ設定"), this);
        // Cancel, or a step that cannot be applied, stays in the edit mode with its input.
        if (answer == MsgBox::vbCancel || (answer == MsgBox::vbYes && !CheckStepDocument())) {
            m_ribbonRefused = true;
            return;
        }
        if (answer == MsgBox::vbYes)
            pbStepApply_Click();
    }
    if (index == 0 && value) {
        labMessage->hide();
        pbStepApply->setText(QStringLiteral(" ステップ登録"));
        TargetStepNo = GetNextStepNo();
        labStepNo->setText(QStringLiteral("ステップNo：") + QString::number(TargetStepNo));
        setStepStart(TargetStepNo);
        cobSpanUnit->setListIndex(0);
        const int start = TargetStepNo == 1 ? 0 : 1;
        spinSpan->setMin(start);
        spinSpan->setValue(start);
        spinTime->setValue(12);
        for (VbTextBox* box : {txtDocPc, txtDocMobile}) {
            box->setText(QString());
            box->setTag(QString());
        }
        ClearEditStep();
        SetStepEditEnabled(true, true);
        headingCurrent();
    } else if (index == 1 && value) {
        if (m_edit.stepNo > 0) {
            labMessage->hide();
        } else {
            labMessage->show();
            SetStepEditEnabled(false, true);
        }
        pbStepApply->setText(QStringLiteral(" ステップ更新"));
        spinSpan->setMin(TargetStepNo == 1 ? 0 : 1);
    }
}

void fStpScenSet::SetStepEditEnabled(bool inputs, bool ribbons) {
    for (QPushButton* b : std::as_const(rbnStepEdit))
        b->setEnabled(ribbons);
    for (QWidget* w : std::initializer_list<QWidget*>{pbStepApply, txtSpan, updSpan, cobSpanUnit, txtTime, updTime,
                                                      txtDocPc, pbDocPcSel, pbDocPcDel, txtDocMobile, pbDocMobileSel,
                                                      pbDocMobileDel})
        w->setEnabled(inputs);
    for (QWidget* w : std::initializer_list<QWidget*>{txtSpan, cobSpanUnit, txtTime}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, palette().color(inputs ? QPalette::Base : QPalette::Button));
        w->setPalette(p);
    }
}

void fStpScenSet::ClearEditStep() { m_edit = EditStep{}; }

void fStpScenSet::ShowEditStep(std::int32_t stepNo) {
    const int r = FindStepRow(stepNo);
    if (r == 0)
        return;
    const HiddenGrid& g = m_data.fgStepTbl;
    m_edit.stepNo = std::int32_t(g.number(r, S(u"ステップNo")));
    labStepNo->setText(QStringLiteral("ステップNo：") + QString::number(m_edit.stepNo));
    setStepStart(stepNo);
    m_edit.span = std::int32_t(g.number(r, S(u"間隔")));
    m_edit.spanUnit = std::int32_t(g.number(r, S(u"間隔単位")));
    m_edit.time = std::int32_t(g.number(r, S(u"配信時間")));
    cobSpanUnit->setListIndex(m_edit.spanUnit);
    setSpanMinimum();
    spinSpan->setValue(m_edit.span);
    spinTime->setValue(m_edit.time);
    m_edit.docPc = std::int32_t(g.number(r, S(u"PC原稿ID")));
    m_edit.docMobile = std::int32_t(g.number(r, S(u"携帯原稿ID")));
    txtDocPc->setText(g.value(r, S(u"PCタイトル")).toString());
    txtDocPc->setTag(QString::number(m_edit.docPc));
    txtDocMobile->setText(g.value(r, S(u"携帯タイトル")).toString());
    txtDocMobile->setTag(QString::number(m_edit.docMobile));
}

bool fStpScenSet::IsEditStepChanged(int mode, bool withTable) const {
    if (withTable) {
        const HiddenGrid& g = m_data.fgStepTbl;
        for (int r = 1; r <= g.rows(); ++r)
            if (g.number(r, kAction) > 0)
                return true;
    }
    const int span = int(spinSpan->Value()), unit = cobSpanUnit->listIndex(), hour = int(spinTime->Value());
    if (mode == 0) {
        return (TargetStepNo != 0 && span != (TargetStepNo == 1 ? 0 : 1)) || unit > 0 || hour != 12 ||
               tagId(txtDocPc) > 0 || tagId(txtDocMobile) > 0;
    }
    if (m_edit.stepNo < 1)
        return false;
    return span != m_edit.span || unit != m_edit.spanUnit || hour != m_edit.time || tagId(txtDocPc) != m_edit.docPc ||
           tagId(txtDocMobile) != m_edit.docMobile;
}

bool fStpScenSet::CheckStepDocument() {
    const int target = targetCode();
    const bool pc = tagId(txtDocPc) != 0, mobile = tagId(txtDocMobile) != 0;
    QString line;
    if (target == 1 && !pc)
        line = QStringLiteral("このシナリオではPC配信用の原稿が必要です。");
    else if (target == 2 && !mobile)
        line = QStringLiteral("このシナリオでは携帯配信用の原稿が必要です。");
    else if (target == 3 && !(pc && mobile))
        line = QStringLiteral("このシナリオではPC、携帯配信用の原稿が必要です。");
    if (line.isEmpty())
        return true;
    exclaim(this, QStringLiteral("配信内容が未設定です。\r\n") + line, QStringLiteral("入力チェック"));
    return false;
}

void fStpScenSet::WriteEditStep(int row) {
    HiddenGrid& g = m_data.fgStepTbl;
    const bool adding = row == 0;
    if (adding) {
        row = g.appendRow();
        g.set(row, S(u"ステップID"), 0);
        g.set(row, S(u"シナリオID"), scenarioId);
        g.set(row, S(u"ステップ名"), QString());
        g.set(row, S(u"ステップ配信フラグ"), true);
        g.set(row, S(u"ステップ削除フラグ"), false);
        g.set(row, kAction, 0);
    }
    m_edit.stepNo = TargetStepNo;
    m_edit.span = int(spinSpan->Value());
    m_edit.spanUnit = cobSpanUnit->listIndex();
    m_edit.time = int(spinTime->Value());
    m_edit.docPc = tagId(txtDocPc);
    m_edit.docMobile = tagId(txtDocMobile);
    g.set(row, S(u"ステップNo"), m_edit.stepNo);
    g.set(row, S(u"間隔"), m_edit.span);
    g.set(row, S(u"間隔単位"), m_edit.spanUnit);
    g.set(row, S(u"配信時間"), m_edit.time);
    g.set(row, S(u"PCタイトル"), VbString::Trim(txtDocPc->text()));
    g.set(row, S(u"PC原稿ID"), m_edit.docPc);
    g.set(row, S(u"PC原稿配信可"), m_edit.docPc != 0);
    g.set(row, S(u"携帯タイトル"), VbString::Trim(txtDocMobile->text()));
    g.set(row, S(u"携帯原稿ID"), m_edit.docMobile);
    g.set(row, S(u"携帯原稿配信可"), m_edit.docMobile != 0);
    g.set(row, kAction, g.number(row, kAction) | (adding ? HiddenGrid::New : HiddenGrid::Changed));
}

void fStpScenSet::pbStepApply_Click() {
    if (!CheckStepDocument())
        return;
    const bool adding = stepMode() == 0;
    int show = fgStepList->Row();
    if (adding) {
        show = fgStepList->Rows();
        WriteEditStep(0);
    } else if (const int r = m_data.fgStepTbl.rows() > 0 ? FindStepRow(TargetStepNo) : 0; r > 0) {
        WriteEditStep(r);
    }
    if (!RefreshStepReported())
        return;
    if (fgStepList->Rows() > 1 && show >= 1 && show < fgStepList->Rows()) {
        fgStepList->ShowCell(show, 0);
        fgStepList->Select(show, 0);
    }
    if (adding)
        rbnStepEdit_Click(0, true);
}

// ---- input rules

bool fStpScenSet::txtSpan_Validate() {
    const QString text = txtSpan->text();
    const QString title = QStringLiteral("配信間隔");
    if (!digitsOnly(text)) {
        exclaim(this, QStringLiteral("数字を入力してください"), title);
        return false;
    }
    const qint64 value = text.trimmed().size() > 6 ? 1000000 : text.trimmed().toLongLong();
    const int min = int(spinSpan->Min()), max = int(spinSpan->max());
    if (value != 0 && (value < min || value > max)) {
        exclaim(this,
                QStringLiteral("入力した値が入力可能範囲を超えています。\r\n%1 ～ %2 の範囲で入力してください。").arg(min).arg(max),
                title);
        return false;
    }
    if (value == 0 && !(TargetStepNo == 1 && cobSpanUnit->listIndex() == 0)) {
        exclaim(this,
                QStringLiteral("「0」を入力できるのは初回ステップかつ、配信単位が「日後」の場合のみです。\r\n"
                               "「1」以上を入力してください。"),
                title);
        spinSpan->setValue(spinSpan->Value());
        return false;
    }
    spinSpan->setValue(double(value));
    return true;
}

bool fStpScenSet::txtTime_Validate() {
    const QString text = txtTime->text();
    const QString title = QStringLiteral("配信時間");
    if (!digitsOnly(text)) {
        exclaim(this, QStringLiteral("数字を入力してください"), title);
        return false;
    }
    const qint64 value = text.trimmed().size() > 6 ? 1000000 : text.trimmed().toLongLong();
    if (value < 0 || value > 23) {
        exclaim(this, QStringLiteral("入力した値が入力可能範囲を超えています。\r\n0 ～ 23 の範囲で入力してください。"), title);
        return false;
    }
    spinTime->setValue(double(value));
    return true;
}

void fStpScenSet::cobSpanUnit_Click() {
    if (cobSpanUnit->listIndex() == 0) {
        spinSpan->setMin(TargetStepNo == 1 ? 0 : 1);
        return;
    }
    if (spinSpan->Value() == 0)
        spinSpan->setValue(1);
    spinSpan->setMin(1);
}

// ---- documents

void fStpScenSet::pbDocSel_Click(int target) {
    VbTextBox* box = target == 1 ? txtDocPc : txtDocMobile;
    const int category = cobCategory->listIndex();
    QWidget* list = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fStpDocumentRequest{.SelectMode = true,
                                             .DocumentTarget = target,
                                             .SelectCategoryId = category > 0 ? cobCategory->itemData(category) : 0,
                                             .SelectDocumentId = qMax(0, tagId(box)),
                                             .OwnerHandle = this},
                         list);
    if (list != nullptr)
        setEnabled(false);
}

void fStpScenSet::ReturnDocument(QWidget* list, int result) {
    if (result == 1)
        if (auto* documents = qobject_cast<fStpDocument*>(list))
            takeDocument(documents->DocumentTarget, documents->SelectDocumentTitle(), documents->SelectDocumentId);
    setEnabled(true);
}

void fStpScenSet::ReturnDocumentEdit(QWidget* editor, int result) {
    if (result == 1)
        if (auto* document = qobject_cast<fStpDocEdit*>(editor))
            takeDocument(document->DocumentTarget, document->DocumentTitle, document->documentId);
    setEnabled(true);
}

void fStpScenSet::takeDocument(int target, const QString& title, std::int32_t id) {
    VbTextBox* box = target == 1 ? txtDocPc : target == 2 ? txtDocMobile : nullptr;
    if (box == nullptr)
        return;
    box->setText(title);
    box->setTag(QString::number(id));
}

void fStpScenSet::pbDocDel_Click(int target) {
    const bool pc = target == 1;
    if (MsgBox::show(pc ? QStringLiteral("選択したPC原稿を解除します。よろしいですか？")
                        : QStringLiteral("選択した携帯原稿を解除します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion,
                     pc ? QStringLiteral("PC原稿解除") : QStringLiteral("携帯原稿解除"), this) != MsgBox::vbYes)
        return;
    VbTextBox* box = pc ? txtDocPc : txtDocMobile;
    box->setText(QString());
    box->setTag(QString());
}
