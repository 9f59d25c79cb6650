#include "frame/settings/commandlinetexts.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr TCommandLineTexts Translations[] = {
    {QLocale::English, "Usage: %1 [options]", "Options:", nullptr,
     "Shows a month as a calendar grid with ISO week numbers and, beside it,\n"
     "the notes of the selected day, a to-do memo and a phone list. Started\n"
     "again on the same storage folder, it brings the running window to the\n"
     "front, on the day that --date names.",
     "Show this help and end.", "Show the version and end.", "FOLDER",
     "Keep the diary in FOLDER for this run; the storage folder of the parameters stays as it is.",
     "Open the diary on that day instead of today.", "Unknown option '%1'.", "Unexpected argument '%1'.",
     "The storage folder is empty.", "'%1' is not a day of the form YYYY-MM-DD.",
     "The argument '%1' is no valid text in the system's encoding."},
    {QLocale::German, "Aufruf: %1 [Optionen]", "Optionen:", "Terminkalender mit Notizen, Markierungen und Feiertagen",
     "Zeigt einen Monat als Kalenderblatt mit den ISO-Kalenderwochen und daneben\n"
     "die Notizen des gewählten Tages, eine Aufgabenliste und eine Telefonliste.\n"
     "Erneut mit demselben Speicherordner gestartet, holt es das laufende Fenster\n"
     "nach vorn, auf dem Tag, den --date nennt.",
     "Diese Hilfe anzeigen und beenden.", "Die Version anzeigen und beenden.", "ORDNER",
     "Den Kalender für diesen Aufruf in ORDNER führen; der Speicherordner der Einstellungen bleibt, wie er ist.",
     "Den Kalender an diesem Tag statt an heute öffnen.", "Unbekannte Option „%1“.", "Unerwartetes Argument „%1“.",
     "Der Speicherordner ist leer.", "„%1“ ist kein Tag der Form JJJJ-MM-TT (YYYY-MM-DD).",
     "Das Argument „%1“ ist kein gültiger Text in der Zeichenkodierung des Systems."},
    {QLocale::Spanish, "Uso: %1 [opciones]", "Opciones:", "Agenda de escritorio con notas, marcas y festivos",
     "Muestra un mes como una cuadrícula de calendario con los números de semana\n"
     "ISO y, a su lado, las notas del día elegido, una lista de tareas y una lista\n"
     "de teléfonos. Iniciado de nuevo con la misma carpeta de almacenamiento, trae\n"
     "al frente la ventana abierta, en el día que indica --date.",
     "Mostrar esta ayuda y terminar.", "Mostrar la versión y terminar.", "CARPETA",
     "Guardar la agenda en CARPETA durante esta ejecución; la carpeta de almacenamiento de la configuración "
     "no cambia.",
     "Abrir la agenda en ese día en lugar de hoy.", "Opción desconocida «%1».", "Argumento inesperado «%1».",
     "La carpeta de almacenamiento está vacía.", "«%1» no es un día de la forma AAAA-MM-DD (YYYY-MM-DD).",
     "El argumento «%1» no es un texto válido en la codificación del sistema."},
    {QLocale::French, "Utilisation : %1 [options]", "Options :", "Agenda de bureau avec notes, repères et jours fériés",
     "Présente un mois sous forme de grille avec les numéros de semaine ISO et, à\n"
     "côté, les notes du jour choisi, une liste de choses à faire et une liste de\n"
     "téléphones. Relancé sur le même dossier de stockage, il ramène au premier\n"
     "plan la fenêtre ouverte, sur le jour que donne --date.",
     "Afficher cette aide et quitter.", "Afficher la version et quitter.", "DOSSIER",
     "Tenir l'agenda dans DOSSIER pour cette fois ; le dossier de stockage des paramètres ne change pas.",
     "Ouvrir l'agenda sur ce jour au lieu d'aujourd'hui.", "Option inconnue « %1 ».", "Argument inattendu « %1 ».",
     "Le dossier de stockage est vide.", "« %1 » n'est pas un jour de la forme AAAA-MM-JJ (YYYY-MM-DD).",
     "L'argument « %1 » n'est pas un texte valide dans l'encodage du système."},
    {QLocale::Italian, "Uso: %1 [opzioni]", "Opzioni:", "Agenda da scrivania con note, segni e festività",
     "Mostra un mese come una griglia di calendario con i numeri di settimana ISO\n"
     "e, accanto, le note del giorno scelto, un elenco di cose da fare e un elenco\n"
     "telefonico. Avviato di nuovo sulla stessa cartella dei dati, porta in primo\n"
     "piano la finestra aperta, sul giorno indicato da --date.",
     "Mostra questo aiuto ed esce.", "Mostra la versione ed esce.", "CARTELLA",
     "Tiene l'agenda in CARTELLA per questa esecuzione; la cartella dei dati delle impostazioni non cambia.",
     "Apre l'agenda su quel giorno invece che su oggi.", "Opzione sconosciuta «%1».",
     "Argomento inatteso «%1».", "La cartella dei dati è vuota.",
     "«%1» non è un giorno nella forma AAAA-MM-GG (YYYY-MM-DD).",
     "L'argomento «%1» non è un testo valido nella codifica del sistema."},
    {QLocale::Dutch, "Gebruik: %1 [opties]", "Opties:", "Bureau-agenda met notities, markeringen en feestdagen",
     "Toont een maand als kalenderraster met de ISO-weeknummers en daarnaast de\n"
     "notities van de gekozen dag, een takenlijst en een telefoonlijst. Opnieuw\n"
     "gestart met dezelfde opslagmap, haalt het het open venster naar voren, op\n"
     "de dag die --date noemt.",
     "Deze hulp tonen en stoppen.", "De versie tonen en stoppen.", "MAP",
     "De agenda deze keer in MAP bijhouden; de opslagmap van de instellingen blijft zoals hij is.",
     "De agenda op die dag openen in plaats van vandaag.", "Onbekende optie ‘%1’.",
     "Onverwacht argument ‘%1’.", "De opslagmap is leeg.", "‘%1’ is geen dag van de vorm JJJJ-MM-DD (YYYY-MM-DD).",
     "Het argument ‘%1’ is geen geldige tekst in de tekencodering van het systeem."},
    {QLocale::Portuguese, "Utilização: %1 [opções]", "Opções:", "Agenda de secretária com notas, marcas e feriados",
     "Mostra um mês como uma grelha de calendário com os números de semana ISO e,\n"
     "ao lado, as notas do dia escolhido, uma lista de tarefas e uma lista\n"
     "telefónica. Iniciado de novo com a mesma pasta de armazenamento, traz para a\n"
     "frente a janela aberta, no dia que --date indica.",
     "Mostrar esta ajuda e terminar.", "Mostrar a versão e terminar.", "PASTA",
     "Guardar a agenda em PASTA nesta execução; a pasta de armazenamento das definições não muda.",
     "Abrir a agenda nesse dia em vez de hoje.", "Opção desconhecida «%1».", "Argumento inesperado «%1».",
     "A pasta de armazenamento está vazia.", "«%1» não é um dia da forma AAAA-MM-DD (YYYY-MM-DD).",
     "O argumento «%1» não é um texto válido na codificação do sistema."},
    {QLocale::Swedish, "Användning: %1 [flaggor]", "Flaggor:", "Skrivbordskalender med anteckningar, markeringar och helgdagar",
     "Visar en månad som ett kalenderrutnät med ISO-veckonumren och bredvid\n"
     "anteckningarna för den valda dagen, en att göra-lista och en telefonlista.\n"
     "Startad igen med samma lagringsmapp tar den fram det öppna fönstret, på den\n"
     "dag som --date anger.",
     "Visa den här hjälpen och avsluta.", "Visa versionen och avsluta.", "MAPP",
     "Håll kalendern i MAPP den här gången; lagringsmappen i inställningarna förblir som den är.",
     "Öppna kalendern på den dagen i stället för i dag.", "Okänd flagga ”%1”.", "Oväntat argument ”%1”.",
     "Lagringsmappen är tom.", "”%1” är ingen dag av formen ÅÅÅÅ-MM-DD (YYYY-MM-DD).",
     "Argumentet ”%1” är ingen giltig text i systemets teckenkodning."},
};

} // namespace

const TCommandLineTexts &CommandLineTexts(QLocale::Language language)
{
    const auto found = std::find_if(std::begin(Translations), std::end(Translations),
                                    [language](const TCommandLineTexts &texts) { return texts.Language == language; });
    return found != std::end(Translations) ? *found : Translations[0];
}
