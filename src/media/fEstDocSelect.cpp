// The duplicate-file dialog of the document window.

#include "media/fEstDocSelect.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "media/DocumentFiles.h"
#include "platform/dialogs/MessageService.h"

// Asks what to do with one file whose name is already taken and hands the answer back through
// sub_load. The constructor only builds the controls; sub_load fills them, lists the target folder
// once and blocks until the dialog closes. The radio buttons report to chooseMode, which keeps the
// choice in m_chosen. The confirm button checks a typed name against the same listing that the
// proposal came from and closes the dialog only when the name passes.
fEstDocSelect::fEstDocSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fEstDocSelect"));
    setWindowTitle(QStringLiteral("ファイル重複"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("登録しようとしているファイルは既にフォルダに保存されています。登録する条件を選んでください。"), this));
    // The label pointers are taken by reference, so each call sets the members that fillBlock
    // writes to later.
    auto block = [this, layout](const QString& caption, QLabel*& name, QLabel*& info) {
        auto* box = new QGroupBox(caption, this);
        auto* inner = new QVBoxLayout(box);
        name = new QLabel(box);
        info = new QLabel(box);
        inner->addWidget(name);
        inner->addWidget(info);
        layout->addWidget(box);
    };
    block(QStringLiteral("保存するﾌｧｲﾙ"), m_addName, m_addInfo);
    block(QStringLiteral("見つかったﾌｧｲﾙ"), m_oldName, m_oldInfo);
    auto* frame = new QGroupBox(QStringLiteral("保存モード"), this);
    auto* modes = new QVBoxLayout(frame);
    const QString captions[3] = {QStringLiteral("読み飛ばし"), QStringLiteral("名前を付けて保存"),
                                 QStringLiteral("上書き保存")};
    for (int i = 0; i < 3; ++i) {
        m_mode[i] = new QRadioButton(captions[i], frame);
        m_mode[i]->setObjectName(QStringLiteral("optMode_%1").arg(i));
        modes->addWidget(m_mode[i]);
        // toggled also fires for the button being switched off; only the one switched on sets the
        // mode.
        connect(m_mode[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chooseMode(i);
        });
    }
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("ﾌｧｲﾙ名："), frame));
    m_name = new QLineEdit(frame);
    m_name->setObjectName(QStringLiteral("txtFileName"));
    nameRow->addWidget(m_name);
    modes->addLayout(nameRow);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &fEstDocSelect::confirm);
    connect(cancel, &QPushButton::clicked, this, &fEstDocSelect::cancelled);
}

// The name box can be edited only in mode 1, the one mode that uses its text.
void fEstDocSelect::chooseMode(int mode) {
    m_chosen = mode;
    m_name->setEnabled(mode == 1);
}

void fEstDocSelect::fillBlock(QLabel* name, QLabel* info, const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return;
    name->setText(QStringLiteral("ﾌｧｲﾙ名：") + file.fileName());
    info->setText(QStringLiteral("ﾌｧｲﾙｻｲｽﾞ：") + QString::number(DocumentFiles::RoundedKB(file.size())) +
                  QStringLiteral("KB\n更新日時：") +
                  file.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
}

bool fEstDocSelect::sub_load(QString& name, int& mode, const QString& targetFolder) {
    m_fileName = name;
    m_target = targetFolder;
    // Starts as cancelled, so closing the dialog by Esc or its frame counts as a cancel; confirm
    // alone clears the flag.
    m_cancel = true;
    m_mode[0]->setChecked(true);
    // setChecked emits nothing when the button is already checked, so the mode is set directly as
    // well.
    chooseMode(0);
    fillBlock(m_addName, m_addInfo, AddFilePath);
    fillBlock(m_oldName, m_oldInfo, OldFilePath);
    m_listing = DocumentFiles::FileNames(targetFolder);
    m_name->setText(DocumentFiles::ProposeFileName(name, m_listing));
    exec();
    mode = m_chosen;
    // The caller's name is replaced only after a confirmed mode 1; the mode is handed back even
    // after a cancel.
    if (!m_cancel && mode == 1)
        name = m_name->text().trimmed();
    return m_cancel;
}

void fEstDocSelect::confirm() {
    // An emptied box is filled with the proposal again, in each mode, before the check below reads
    // it.
    if (m_name->text().isEmpty())
        m_name->setText(DocumentFiles::ProposeFileName(m_fileName, m_listing));
    if (m_chosen == 1) {
        const qsizetype dot = m_fileName.lastIndexOf(u'.');
        const QString extension = dot < 0 ? QString() : m_fileName.mid(dot);
        const QString refusal = DocumentFiles::TypedNameRefusal(m_name->text(), m_target, extension, m_listing);
        // A refusal leaves the dialog open with the typed text in place, so the user can correct
        // it.
        if (!refusal.isEmpty()) {
            MsgBox::show(refusal, MsgBox::vbCritical, QStringLiteral("使用不可ファイル名"), this);
            m_name->setFocus();
            return;
        }
    }
    m_cancel = false;
    accept();
}

void fEstDocSelect::cancelled() {
    m_cancel = true;
    reject();
}
