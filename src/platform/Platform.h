#pragma once
// Transitional: the platform interface now lives in headers named after what they hold; this one
// is removed once every user includes those it needs.
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/DataFiles.h"
#include "platform/DeviceReadings.h"
#include "platform/EventLog.h"
#include "platform/Exit.h"
#include "platform/KeyDelivery.h"
#include "platform/Options.h"
#include "platform/Pump.h"
#include "platform/RunOutputs.h"
#include "platform/TransmitterInput.h"
