#include "core/config/SettingsFile.h"

#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"

bool SettingsFile::write(const QString& section, const QString& key, const QString& value) const {
    return IniFile::writeString(nativePath(), section, key, value);
}

bool SettingsFile::writeNumber(const QString& section, const QString& key, long long value) const {
    return write(section, key, QString::number(value));
}

void SettingsFile::showError(const VbError& error, const QString& title) {
    QString prompt = error.description();
    if (const auto* keyError = dynamic_cast<const SettingsKeyError*>(&error)) {
        prompt += QStringLiteral("\n\nファイル：") + keyError->file();
        prompt += QStringLiteral("\nセクション：") + keyError->section();
        prompt += QStringLiteral("\nキー：") + keyError->key();
    } else if (!error.source().isEmpty()) {
        prompt += QStringLiteral("\n\n") + error.source();
    }
    MsgBox::show(prompt, MsgBox::vbOKOnly | MsgBox::vbCritical, title);
}
