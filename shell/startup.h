// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace shell {

// Sets the application title and creates the nine windows in their order;
// the first, the main menu, becomes the main window.
void CreateApplicationForms();

} // namespace shell
