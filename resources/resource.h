/* Numbers of the program's built-in resources and of the controls and menu
   commands inside them. Read by the resource compiler and by the C++ code,
   so it holds plain #defines only. */
#pragma once

/* Cursors */
#define IDCUR_OPEN_HAND 101     /* class cursor of image windows, hot spot 16,14 */
#define IDCUR_GRAB_HAND 102     /* while an image is pressed and moved, hot spot 16,16 */
#define IDCUR_POINTING_HAND 106 /* over the inner part of the splash image, hot spot 13,7 */

/* Pictures, type "GIF" */
#define IDG_SPLASH 105       /* 156 x 156, green background */
#define IDG_ERROR 117        /* 173 x 186, green background */
#define IDG_BAR_NORMAL 118   /* icon bar strips, 528 x 16 each */
#define IDG_BAR_PRESSED 119
#define IDG_BAR_HOVER 120
#define IDG_BAR_INACTIVE 132

/* The help text, type "TXT" */
#define IDT_HELP_TEXT 109

/* The program icon, class icon of the icon bar */
#define IDI_ZAVEL 111
/* The icon of layout files, named by the installer's file association */
#define IDI_LAYOUT 112

/* Dialogs */
#define IDD_HELP 107
#define IDD_SLIDE_SHOW 125
#define IDD_TRANSPARENCY 126

/* Controls without a number of their own */
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

/* Help window */
#define IDC_HELP_TEXT 1003

/* Slide show settings */
#define IDC_SLIDE_PERIOD 1011
#define IDC_SLIDE_APPLY 1013
#define IDC_SLIDE_SHOW_CHECK 1019
#define IDC_DISSOLVE_CHECK 1020
#define IDC_DISSOLVE_FRAMES 1021
#define IDC_HOT_SPOT_RIGHT 1022 /* invisible: marks where the forward hot spot goes */
#define IDC_HOT_SPOT_LEFT 1023  /* invisible: marks where the backward hot spot goes */
#define IDC_DISSOLVE_STEP 1024

/* Transparency settings */
#define IDC_TOLERANCE 1014
#define IDC_THIN_MASK 1015
#define IDC_NESTING 1016
#define IDC_TRANSPARENCY_APPLY 1017

/* Menus: resource 123 holds two popups, taken by position */
#define IDR_MENUS 123
#define MENU_POSITION_MAIN 0    /* "menu", opened from the icon bar */
#define MENU_POSITION_CONTEXT 1 /* "context", opened on an image window */

/* Main menu commands */
#define IDM_HELP 40005
#define IDM_SLIDE_SHOW 40008
#define IDM_SLIDE_SHOW_SETTINGS 40009
#define IDM_TRANSPARENCY_SETTINGS 40010
#define IDM_STAY_OPEN 40011
#define IDM_SAVE_LAYOUT 40012
#define IDM_FIT_INSIDE 40013
#define IDM_FIT_EXACTLY 40014
#define IDM_MATCH_AREA 40015
#define IDM_SUPPRESS_ZOOM 40016
#define IDM_TILE_INSIDE 40017
#define IDM_STAY_ON_TOP 40018
#define IDM_CONSOLIDATE 40021
#define IDM_ROTATE_ALL_CCW 40022
#define IDM_ROTATE_ALL_CW 40023
#define IDM_RIGHT_CLICK_CLOSES 40025
#define IDM_OPACITY_100 40035
#define IDM_OPACITY_75 40036
#define IDM_OPACITY_50 40037
#define IDM_OPACITY_25 40038
/* Also the id of the hot key Ctrl+Alt+O, which does the same from anywhere. */
#define IDM_RELEASE_CLICK_THROUGH 40039

/* Context menu commands */
#define IDM_CLOSE 40024
#define IDM_REPLACE_TILE 40026
#define IDM_FIT_SCREEN 40027
#define IDM_ZOOM_2 40028
#define IDM_ZOOM_3 40029
#define IDM_ZOOM_4 40030
#define IDM_ZOOM_8 40034
