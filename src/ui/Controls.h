#pragma once
// Every control of the class library, for the forms that use many of them.
#include "ui/Buttons.h"
#include "ui/Control.h"
#include "ui/Edits.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/Panel.h"
#include "ui/RadioGroup.h"
