#pragma once
// What an activated menu item asks of the menus: stay, leave this menu, go back to the top menu,
// or leave every menu.

enum enMenuReturn { STAY_IN_THIS_MENU = 0, GO_TO_PREV_MENU = 1, GO_TO_INITIAL_MENU = 2, EXIT_PROGRAM = 3 };
