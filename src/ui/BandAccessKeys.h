#pragma once
// The access keys of a button band: a tool button of a band shows its caption's access key
// underlined ("返信(&R)") and Alt with the letter presses it, as the system's tool bar
// buttons do. Qt's band shows a command's caption with the "&" taken out and gives it no key.
//
//     BandAccessKeys::show(buttons);   // once the band's commands are added

class QToolBar;

namespace BandAccessKeys {

// The band's commands with an access key in their caption keep it on their buttons.
void show(QToolBar* band);

} // namespace BandAccessKeys
