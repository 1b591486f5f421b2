#include <QtGlobal>

// The pictures live in a static library; this registers them before the first is drawn.
void hrInitPictures() {
    Q_INIT_RESOURCE(resources);
}
