// One application object for every test of this program.
#include "support/qt/QtApplication.h"
