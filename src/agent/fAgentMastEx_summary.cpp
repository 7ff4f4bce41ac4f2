// fAgentMastEx: the summary texts of the status bar and lblGBukken, and the FAX
// settings of the window.

#include "agent/fAgentMastEx.h"

QString fAgentMastEx::GetGyosyaSummaryText() {
    return {};
}

QString fAgentMastEx::GetBukkenStatusText(const QString& gyosyaNo, int kind) {
    Q_UNUSED(gyosyaNo);
    Q_UNUSED(kind);
    return {};
}

QString fAgentMastEx::GetSendDateText(const QString& gyosyaNo) {
    Q_UNUSED(gyosyaNo);
    return {};
}

void fAgentMastEx::SetFaxButtons() {}

void fAgentMastEx::ReadFaxSettings() {}
