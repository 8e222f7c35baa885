// Every Qt Widgets header starts by including this one. The GUI-free core (utils/, data_ref/,
// model/, state/) finds this file first, so a widget include there fails to compile.
#error "utils/, data_ref/, model/ and state/ use no Qt Widgets: move this code to a screen or the kit"
