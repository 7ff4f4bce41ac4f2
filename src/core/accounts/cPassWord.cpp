/*
 * Keeps three stored passwords in memory slots and moves them between those slots, an ini file and
 * a database table. Slot 0 travels through m_ini, slots 1 and 2 through one row each of データパスマスタ.
 * Reading fills the slots, the input dialog is given a slot's value to ask against, and the set-up
 * dialog changes a slot, which is then written out. Either dialog can hand back a newer stored
 * form, which goes through storeUpgraded. Failures while reading or writing end in guarded, as a
 * message box and a false result.
 */
#include "core/accounts/cPassWord.h"

#include <QDir>
#include <QFileInfo>

#include "platform/dialogs/NormalPointer.h"
#include "core/accounts/dPassChg.h"
#include "core/accounts/dPassInp.h"
#include "core/accounts/dPassSet.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/os/mShlwVB.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"

namespace {

// Runs step; a failure shows the error box and answers false.
template <typename F>
bool guarded(F&& step) {
    try {
        // A return inside the step leaves only the lambda, so a step that ends early still counts
        // as success and yields true.
        step();
        return true;
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("パスワード取得エラー"), .numberLabel = QStringLiteral("ErrNumber:"),
                      .descriptionLabel = QStringLiteral("ErrDescription:")});
    }
    return false;
}

bool folderExists(const QString& path) {
    // Only the folder part of the path is tested, so an ini file that does not exist yet passes
    // once its folder is there.
    return QFileInfo(AppEnv::nativePath(path)).absoluteDir().exists();
}

const QString kSelect = QStringLiteral("SELECT * FROM データパスマスタ WHERE 用途ID=?");

} // namespace

cPassWord& PassWord() {
    static cPassWord passwords;
    return passwords;
}

void cPassWord::checkKind(int kind, const char* where) {
    // The same range keeps kind a valid index into m_slots, so the public methods check before
    // they touch a slot.
    if (kind < General || kind > CsvOutput)
        throw VbError(5, VbError::describe(5), QString::fromLatin1(where));
}

void cPassWord::setMode(int kind) {
    checkKind(kind, "cPassWord.Mode");
    m_mode = kind;
}

void cPassWord::setFileName(const QString& path) {
    guarded([&] {
        if (path.isEmpty() || !folderExists(path))
            return;
        m_ini.setFileName(path);
        readGeneral();
    });
}

void cPassWord::readGeneral() {
    // With an empty default a missing key reads as "", which means not set. Section and key must
    // already be set on m_ini.
    m_ini.setDefault(QString());
    m_slots[General].value = m_ini.GetString();
}

void cPassWord::readTable(int kind) {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(kSelect, ldb::RecordsetKind::Snapshot, 0, {kind});
        // A kind without a row counts as not set. The slot is assigned only after the query
        // succeeded, so a failure leaves its earlier value.
        m_slots[kind].value = rs.eof() ? QString() : rs[u"Password"].text();
    } catch (...) {
        // Closing happens on the failure path too, before the same exception goes on to guarded.
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
}

void cPassWord::ReadPassword() {
    guarded([&] {
        setSectionName(QStringLiteral("System"));
        setKeyName(QStringLiteral("PassWord"));
        const QString path = mShlwVB::AddBackslash(AppFolder()) + QStringLiteral("system\\SysDat.ini");
        // A missing folder skips just the general password; the two table reads below still run.
        if (folderExists(path)) {
            m_ini.setFileName(path);
            readGeneral();
        }
        readTable(Owner);
        readTable(CsvOutput);
    });
}

bool cPassWord::WritePassword(int kind) {
    return guarded([&] {
        if (kind == General) {
            // With no file chosen there is nothing to write, and this still answers true, so a
            // change lives in the slot for the rest of the run.
            if (m_ini.FileName().isEmpty())
                return;
            // A file that refuses the word ends the change (error 75).
            IniFile::requireWritten(writeGeneral(), QStringLiteral("cPassWord.WritePassword"));
            return;
        }
        ldb::Database db;
        ldb::Recordset rs;
        try {
            mShellKt::OpenMainDatabase(db);
            ldb::Transaction tx(db);
            rs = db.openRecordset(kSelect, ldb::RecordsetKind::Dynaset, 0, {kind});
            // The first password of a kind creates its row with the key; later ones edit that row,
            // so saving again adds no second row.
            if (rs.eof()) {
                rs.addNew();
                rs[u"用途ID"] = kind;
            } else {
                rs.edit();
            }
            rs[u"Password"] = m_slots[kind].value;
            rs.update();
            // Reached only when update went through; search and write belong to one transaction.
            tx.commit();
        } catch (...) {
            mShellKt::CloseObjects(db, rs);
            throw;
        }
        mShellKt::CloseObjects(db, rs);
    });
}

bool cPassWord::writeGeneral() {
    // Section and key are set again because the public setters may have pointed m_ini elsewhere
    // since the last read.
    setSectionName(QStringLiteral("System"));
    setKeyName(QStringLiteral("PassWord"));
    // A word the file already holds (the switch changed alone) is not written again.
    return !folderExists(m_ini.FileName())
           || IniFile::writeKeys(AppEnv::nativePath(m_ini.FileName()), m_ini.SectionName(),
                                 {{m_ini.KeyName(), m_slots[General].value}});
}

void cPassWord::storeUpgraded(int kind, const QString& storedForm) {
    // The slot is changed first, since both write paths below take the word from it.
    m_slots[kind].value = storedForm;
    // The stronger form of the word the file holds: a file that refuses it keeps the
    // older form, which matches as well, so the general one is stored without a word.
    if (kind == General) {
        if (!m_ini.FileName().isEmpty())
            writeGeneral();
        return;
    }
    WritePassword(kind);
}

void cPassWord::ShowSetup() {
    const int kind = m_mode;
    dPassChg& dlg = dPassChg::instance();
    dPassSet::instance().setMode(kind);
    QString value = m_slots[kind].value;
    // For kinds 1 and 2 this is only a starting value for the dialog: store ignores the switch for
    // them and leaves the slot's flag alone.
    bool enabled = kind == General ? m_slots[General].enabled : kind == Owner;
    dlg.setPasswordMode(kind != General);
    // Stored before the dialog closes: a refused write keeps the old word in use and the
    // dialog open.
    const auto store = [this, kind](const QString& confirmed, bool on) {
        // The copy holds value and switch together, so a refused write restores both.
        const Slot before = m_slots[kind];
        m_slots[kind].value = confirmed;
        if (kind == General)
            m_slots[General].enabled = on;
        if (WritePassword(kind))
            return true;
        m_slots[kind] = before;
        return false;
    };
    dlg.ShowDlg(value, enabled, [this, kind](const QString& s) { storeUpgraded(kind, s); }, store);
}

bool cPassWord::ShowInput(int kind, const QString& prompt) {
    checkKind(kind, "cPassWord.ShowInput");
    dPassInp& dlg = dPassInp::instance();
    dlg.setPasswordMode(kind);
    if (!prompt.isEmpty())
        dlg.setPrompt(prompt);
    // The owner password has no such shortcut: it is asked for even when its slot is empty.
    if (kind == General && !m_slots[General].enabled)
        return true;
    if (kind == CsvOutput && m_slots[CsvOutput].value.isEmpty())
        return true;
    // Typed with the normal pointer, also in a run that shows the hourglass.
    const MsgBox::NormalPointer pointer;
    return dlg.ShowDlg(m_slots[kind].value, [this, kind](const QString& s) { storeUpgraded(kind, s); });
}

QString cPassWord::StoredValue(int kind) const {
    checkKind(kind, "cPassWord.StoredValue");
    return m_slots[kind].value;
}

bool cPassWord::Enabled(int kind) const {
    checkKind(kind, "cPassWord.Enabled");
    return m_slots[kind].enabled;
}
