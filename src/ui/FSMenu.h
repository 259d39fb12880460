#pragma once
// STAND-IN: the simulator's menu tree of the menu work. Until it exists, the menu phase shows the
// orbiting view with a hint; Return or Escape starts the flight, and Escape in the flight ends the
// program.
class Menu;

class FSMenu {
public:
    unsigned char Init() { return 1; }
    void UpdateBeforeMenu() {}
    void UpdateAfterMenu() {}
    void Run(Menu *pMenu);
};
