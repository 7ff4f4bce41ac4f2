#pragma once
// The pictures of the mail lists and the mail folder tree, by key: mail states
// (RCV_MAIL, OPEN_MAIL, NON_SEND_MAIL, SEND_MAIL, RETURN_MAIL, TRANS_MAIL), importance
// (HIGH, LOW), ATTECHMENT, PIN, the customer and agent marks (CUST, Gyosya), and the folders (RCV_FOLDER, SEND, NON_SEND, TROUBLE,
// DUSTBOX, FOLDER, OPEN_FOLDER) and the status marks (ERR, PROCESSING, PROCESSING2,
// NEW_MAIL). Drawn once, on first use, on the window thread.

#include "platform/controls/ImageList.h"

namespace mMail {

const ImageList& MailPictures();

// The picture key of a mail's state (フラグ 0 received .. 5 forwarded); empty for any other.
QString MailStatePicture(qint64 flag);

} // namespace mMail
