// The five window classes, in registration order, and their objects.
#pragma once
#include "tessel/control_base.h"

namespace tessel {

constexpr const char* class_names[] = {"tessel_well", "tessel_slider", "tessel_picker", "tessel_gradient",
                                       "tessel_controller"};
constexpr int picker_class_index = 2;
constexpr int class_count = 5;
static_assert(sizeof(class_names) / sizeof(class_names[0]) == class_count);

// A new object for a window of the class at that index, or null.
control_base* make_control(int class_index);

}  // namespace tessel
