#pragma once
// The wait of the command queue and of the operation drivers: Delay(n)
// returns after n ticks of 10 ms while events keep being processed. It lives
// in the widget layer so that the forms beneath the main window can wait too.
#include "ui/Delay.h"
