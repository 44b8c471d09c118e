#pragma once
// The refresh timer's interval for the seconds typed into the interval box.

// seconds * 1000 + 10 ms; zero or a negative number gives 10 ms.
unsigned RefreshInterval(int seconds);
