#pragma once
// The mail client's side of the resident task window's receive (schedule/ITaskReceiver):
// install() gives the task window receivers over cMailRead and the mail options.

namespace TaskReceiver {
void install();
}
