#pragma once
// Showing pages, pumping the events and waiting, built on the installed backend. While a run is
// played again up to a moment it goes back to (a rewind), they pump its history alone: no page is
// shown or counted, nothing waits, no sound is made.

namespace plat {

// Shows a page (Graph2D::Flip and MakeBackBufferVissible) through the backend's ShowPage, the one
// frame boundary; counts shown pages from 1, writes the screenshots asked for and ends the run
// after the --frames page.
void ShowPage(int page, bool bRetrace);
// A page of text written to the console by a diagnostic in text mode: counted as a shown page,
// so that --frames ends it as it ends a window's screens (a screenshot of it is the empty screen).
void ShowTextPage();
long ShownPages();
void WaitRetrace();
void Pump();
void PumpIdle();
// A fixed delay that keeps pumping while it waits.
void Delay(int ms);
// A beep of hz for ms milliseconds.
void Beep(int hz, int ms);

} // namespace plat
