#pragma once
// The device list: row accessors (config/DeviceRows.h) and the action log.
#include "app/DeviceListLog.h"
#include "config/DeviceRows.h"
