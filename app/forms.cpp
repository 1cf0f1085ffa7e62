#include "forms.h"

Forms::Forms() : contents(main, welcome, menuTargets()) {
    main.CloseCatalogue = [this] { contents.Unload(); };
}

Forms::~Forms() = default;

void Forms::Start() {
    contents.Show();
}
