/*
 * Holds a fixed table of menu labels for ten language codes and produces the MenuStrings for one
 * of them with the product name filled in. The table is a function-local static built on first
 * use; menu_strings scans it for an exact code match and otherwise uses the first row, English.
 */
#include "menu_strings.hpp"

#include <array>

namespace tessaline {
namespace {

struct LabelRow {
    std::string_view language;
    MenuStrings labels;  // `about` and `quit` hold "{product}"
};

// Fields in record order: about, quit, file, settings, close_window, edit, undo, redo, cut, copy, paste,
// select_all, window, minimize, zoom, help, official_website.
const std::array<LabelRow, 10>& label_table() {
    // Each row must list all seventeen labels in MenuStrings field order, because the braces fill
    // the fields by position; one shifted entry would put every later label on the wrong item.
    static const std::array<LabelRow, 10> table{{
        {"en",
         {"About {product}", "Quit {product}", "File", "Settings", "Close Window", "Edit", "Undo", "Redo", "Cut", "Copy", "Paste", "Select All", "Window", "Minimize", "Zoom", "Help", "Official Website"}},
        {"zh-CN",
         {"关于{product}", "退出{product}", "文件", "偏好设置", "关闭窗口", "编辑", "撤销", "重做", "剪切", "拷贝", "粘贴", "全选", "窗口", "最小化", "缩放", "帮助", "官网"}},
        {"zh-TW",
         {"關於{product}", "結束{product}", "檔案", "設定", "關閉視窗", "編輯", "還原", "重做", "剪下", "拷貝", "貼上", "全選", "視窗", "最小化", "縮放", "輔助說明", "官方網站"}},
        {"es",
         {"Acerca de {product}", "Salir de {product}", "Archivo", "Preferencias", "Cerrar ventana", "Edición", "Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Seleccionar todo", "Ventana", "Minimizar", "Zoom", "Ayuda", "Sitio web oficial"}},
        {"fr",
         {"À propos de {product}", "Quitter {product}", "Fichier", "Réglages", "Fermer la fenêtre", "Édition", "Annuler", "Rétablir", "Couper", "Copier", "Coller", "Tout sélectionner", "Fenêtre", "Réduire", "Zoom", "Aide", "Site officiel"}},
        {"de",
         {"Über {product}", "{product} beenden", "Datei", "Einstellungen", "Fenster schließen", "Bearbeiten", "Widerrufen", "Wiederholen", "Ausschneiden", "Kopieren", "Einsetzen", "Alles auswählen", "Fenster", "Minimieren", "Zoomen", "Hilfe", "Offizielle Website"}},
        {"ja",
         {"{product}について", "{product}を終了", "ファイル", "環境設定", "ウインドウを閉じる", "編集", "元に戻す", "やり直す", "切り取り", "コピー", "貼り付け", "すべてを選択", "ウインドウ", "しまう", "拡大/縮小", "ヘルプ", "公式サイト"}},
        {"ko",
         {"{product} 정보", "{product} 종료", "파일", "환경설정", "윈도우 닫기", "편집", "실행 취소", "다시 실행", "잘라내기", "복사", "붙여넣기", "모두 선택", "윈도우", "최소화", "확대/축소", "도움말", "공식 웹사이트"}},
        {"pt",
         {"Sobre o {product}", "Sair do {product}", "Arquivo", "Preferências", "Fechar Janela", "Editar", "Desfazer", "Refazer", "Cortar", "Copiar", "Colar", "Selecionar Tudo", "Janela", "Minimizar", "Zoom", "Ajuda", "Site oficial"}},
        {"ar",
         {"حول {product}", "إنهاء {product}", "ملف", "تفضيلات", "إغلاق النافذة", "تحرير", "تراجع", "إعادة", "قص", "نسخ", "لصق", "تحديد الكل", "نافذة", "تصغير", "تكبير", "مساعدة", "الموقع الرسمي"}},
    }};
    return table;
}

std::string with_product(std::string text, std::string_view product) {
    constexpr std::string_view marker = "{product}";
    // Replaces only the first "{product}"; text without the marker comes back unchanged. For
    // example "Quit {product}" with product "P" gives "Quit P".
    if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), product);
    return text;
}

}  // namespace

MenuStrings menu_strings(std::string_view language, std::string_view product) {
    const auto& table = label_table();
    // Starting at the English row means an unknown or empty code, such as "en-US" or "zh", gets
    // English; the codes in the table are unique, so at most one row matches.
    const LabelRow* row = &table.front();
    for (const LabelRow& candidate : table) {
        if (candidate.language == language) row = &candidate;
    }
    MenuStrings strings = row->labels;
    // Only about and quit carry the marker, so the other fields are copied as they are.
    strings.about = with_product(strings.about, product);
    strings.quit = with_product(strings.quit, product);
    return strings;
}

}  // namespace tessaline
