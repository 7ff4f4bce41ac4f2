#pragma once
// The mail-trace switch of the start (SysDat.ini [System] MailTrace, set by
// KtMain::InitMailTrace): 1 makes the mail engine keep protocol traces, receive logs
// and copies of doubtful messages under Temp\. It lives below the start-up layer so
// that the mail engine can read it.

namespace KtMain {

inline int MailTrace = 0;

} // namespace KtMain
