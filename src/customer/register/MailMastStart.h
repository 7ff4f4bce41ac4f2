#pragma once
// The start values of the mail main window "fMailMast" as the main menu's mail button
// and the customer register's mailer button give them: the options folder and the
// user's SysMail.ini, the selected data set's mail folder, the customer list's query
// and its order, the manual and its page.

#include "mail/fMailMastRequest.h"

fMailMastRequest MailMastStartValues();
