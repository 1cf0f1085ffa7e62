#include "forms.h"

Forms::Forms() = default;
Forms::~Forms() = default;

void Forms::Start() {}
