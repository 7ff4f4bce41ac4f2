#pragma once
// The passwords of the protected functions, shared by every user of an installation:
//   0 general password  (maintenance commands)  system\SysDat.ini [System] PassWord
//   1 owner password     (owner data)            table データパスマスタ, 用途ID 1
//   2 CSV output password (list CSV output)      table データパスマスタ, 用途ID 2
// Values are kept in their stored form (StoredPassword); "" = not set.
//
// A window guards a command with
//     if (!PassWord().ShowInput(cPassWord::General)) return;
// The main menu's password commands set Mode and call ShowSetup. The start-up calls
// PassWord().ReadPassword() once after the log-in.
//
// The general password can be switched off in its set-up dialog for the rest of the
// run; every start begins with it switched on. Values read at start stay until this
// workstation changes them or starts again.

#include <array>

#include "platform/ini/cPrivateProfile.h"

class cPassWord {
public:
    enum Kind { General = 0, Owner = 1, CsvOutput = 2 };

    // The kind ShowSetup works on (VbError 5 outside 0..2).
    int Mode() const { return m_mode; }
    void setMode(int kind);

    // Setting a path whose folder exists takes it as the general password's file and
    // reads the password under the current section and key; otherwise nothing happens.
    QString FileName() const { return m_ini.FileName(); }
    void setFileName(const QString& path);
    QString SectionName() const { return m_ini.SectionName(); }
    void setSectionName(const QString& name) { m_ini.setSectionName(name); }
    QString KeyName() const { return m_ini.KeyName(); }
    void setKeyName(const QString& name) { m_ini.setKeyName(name); }

    // Reads the three passwords. A failure shows an error box and skips the rest;
    // passwords read before keep their values.
    void ReadPassword();
    // Runs the set-up dialog for kind Mode and stores a confirmed result.
    void ShowSetup();
    // True when the guarded command of kind may run: the general password switched
    // off, or no CSV output password set, answer at once; otherwise the password is
    // asked for once (an unset password is matched by an empty entry).
    // VbError 5 for a kind outside 0..2.
    // A prompt replaces the kind's label (to say which password a window asks for).
    bool ShowInput(int kind, const QString& prompt = {});

    // The stored form of a kind's password as read or last set ("" = not set).
    QString StoredValue(int kind) const;
    // Whether the general password is switched on (the other kinds are always on).
    bool Enabled(int kind) const;

private:
    struct Slot {
        QString value;
        bool enabled = true;
    };
    static void checkKind(int kind, const char* where);
    void readGeneral();
    void readTable(int kind);
    // Stores one slot; false (after the error box) on failure.
    bool WritePassword(int kind);
    void storeUpgraded(int kind, const QString& storedForm);
    // Writes the general word to [System] PassWord (true without a folder to write in).
    bool writeGeneral();

    cPrivateProfile m_ini;
    std::array<Slot, 3> m_slots;
    int m_mode = 0;
};

// The one password object of the program, created on first use.
cPassWord& PassWord();
