// Everything a caller of automation objects needs: variants, arguments, errors, running objects.
#pragma once

#include "platform/automation_error.h"
#include "platform/dispatch.h"
#include "platform/running_objects.h"
#include "platform/variant.h"
