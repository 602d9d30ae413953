// The certificate and transit-guide layouts against the database: each form's page for a demo
// stand-alone invoice compared with the page written from the form's map, the paging of the item
// area and the observation, the rules of the closing block, and the road from the document
// console's "Certificados" through the print set-up to the printed page.
#include "certificados_fixture.h"

ERP_LEIAUTES_CERTIFICADO(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace certificados_teste {
std::span<const erp::shell::TExportacao> Leiautes()
{
    static const erp::shell::TExportacao leiautes[] = {ERP_LEIAUTES_CERTIFICADO(ERP_ENTRADA_EXPORTACAO_ROTINA){}};
    return leiautes;
}
}  // namespace certificados_teste

namespace {


// Observation pieces: cut from the front, each trimmed, line breaks printed as blanks.
TEST(ObservacaoCertificado, PiecesOfTheObservation)
{
    struct Caso {
        QString texto;
        int largura;
        QStringList pedacos;
    };
    const Caso casos[] = {
        {QString(), 10, {}},
        {QStringLiteral("  \n "), 10, {}},
        {QStringLiteral("A"), 10, {QStringLiteral("A")}},
        {QString(10, QLatin1Char('a')), 10, {QString(10, QLatin1Char('a'))}},
        {QString(11, QLatin1Char('a')), 10, {QString(10, QLatin1Char('a')), QStringLiteral("a")}},
        {QStringLiteral(" LOTE 12\r\nSIF  2401 ok"), 10, {QStringLiteral("LOTE 12  S"), QStringLiteral("IF  2401 o"),
                                                         QStringLiteral("k")}},
        {QStringLiteral("ABCD      EFGH"), 5, {QStringLiteral("ABCD"), QString(), QStringLiteral("EFGH")}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(certificado::Pedacos(c.texto, c.largura), c.pedacos) << c.texto.toStdString();
}

// Each form's page of the demo invoices, as its map gives it.
TEST_F(Certificados, EveryFormPrintsTheDemoInvoiceAtItsPositions)
{
    struct Caso {
        const char *exportacao;
        qint64 nota;
        bool guia;
        const char *pagina;
        bool rodapeAbaixo = false;  // the place and date stand on the line below the page (Xandelo)
    };
    const Caso casos[] = {
        {"ex_impressao_certificado_sanitario_nestorra", 9701, false, "certificado_nestorra.txt"},
        {"ex_impressao_certificado_sanitario_nestorra", 9702, false, "certificado_nestorra_nao_comestivel.txt"},
        {"ex_ImpressaoCertificadoSanitarioNestorraTervosa", 9702, false, "certificado_nestorra_tervosa.txt"},
        {"ex_impressao_certificado_sanitario_nestorra_sorbeta", 9701, false, "certificado_sorbeta.txt"},
        {"ex_impressao_certificado_sanitario_nestorra_pirelto", 9701, false, "certificado_pirelto.txt"},
        {"ex_impressao_certificado_sanitario_mirasco", 9701, false, "certificado_mirasco.txt"},
        {"ex_impressao_certificado_sanitario_mirasco", 9702, false, "certificado_mirasco_nao_comestivel.txt"},
        {"ex_impressao_guia_transito_nestorra", 9701, true, "guia_nestorra.txt"},
        {"ex_impressao_guia_transito_nestorra", 9702, true, "guia_nestorra_nao_comestivel.txt"},
        {"ex_impressao_guia_transito_nestorra_sorbeta", 9701, true, "guia_sorbeta.txt"},
        {"ex_ImpressaoGuiaTransitoNestorraTervosa", 9701, true, "certificado_nestorra.txt"},
        {"ex_impressao_guia_transito_xandelo", 9701, true, "guia_xandelo.txt", true},
        {"ex_impressao_certificado_sanitario_wendralo", 9701, false, "certificado_wendralo.txt"},
        {"ex_impressao_certificado_sanitario_dolvemar", 9701, false, "certificado_dolvemar.txt"},
        {"ex_impressao_guia_transito_wendralo", 9701, true, "guia_wendralo.txt"},
        {"ex_impressao_certificado_sanitario_halvento", 9701, false, "certificado_halvento.txt"},
        {"ex_impressao_certificado_sanitario_quelvar", 9701, false, "certificado_quelvar.txt"},
        {"ex_impressao_guia_transito_kestrado", 9701, true, "guia_kestrado.txt"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        TDialogo &d = Form(c.nota);
        const bool dolvemar = std::string_view(c.exportacao).ends_with("dolvemar");
        if (dolvemar)
            previa->answerPreview(true);  // Dolvemar's certificate always goes to the preview
        Imprime(d, c.exportacao, c.guia);
        ASSERT_EQ(Paginas().size(), 1u);
        // The plant's inspection number is a workstation setting (other tests set it too).
        QStringList celulas = Celulas(Paginas()[0]);
        celulas.replaceInStrings(QRegularExpression(QStringLiteral("^(28\\|26\\|comp17\\|KESTRADO - S\\.I\\.F\\.: ).*$")),
                                 QStringLiteral("\\1{SIF}"));
        EXPECT_EQ(celulas, Esperado(QString::fromLatin1(c.pagina)));
        EXPECT_EQ(previa->previewsShown.size(), dolvemar ? 1u : 0u);
        previa->previewsShown.clear();
        QStringList diagnosticos;
        for (const erp::print::Diagnostic &g : saida->lastJob().diagnostics())
            if (!(c.rodapeAbaixo && g.kind == erp::print::Diagnostic::AlemDaPagina && g.line == 49))
                diagnosticos << QStringLiteral("%1 %2|%3 %4 / %5").arg(int(g.kind)).arg(g.line).arg(g.column).arg(g.text, g.other);
        EXPECT_EQ(diagnosticos, QStringList{}) << "nothing over another cell or off the form";
        if (c.rodapeAbaixo) {
            EXPECT_EQ(Paginas()[0].geometry().lines, 48);
            EXPECT_EQ(Paginas()[0].geometry().lpi, TLPP::Oito);
        }
        FechaForm();
    }
}

// The item area and the observation over the pages of Nestorra's edible form (18 lines from 16,
// observation pieces of 120 characters at the foot of the area, totals per page): each page as
// its runs of item (I), filler (x) and observation (o) lines, and its weight total.
TEST_F(Certificados, ItemsAndObservationFillThePagesOfTheArea)
{
    struct Caso {
        const char *nome;
        int linhas;       // report rows (NotaDeItens)
        int observacao;   // characters
        bool comestivel;
        QStringList paginas;
    };
    const Caso casos[] = {
        {"five rows, no observation", 5, 0, true, {"I16-20 x21-33 | 10,000"}},
        {"five rows, two observation lines", 5, 200, true, {"I16-20 x21-31 o32-33 | 10,000"}},
        {"one character takes one line", 5, 1, true, {"I16-20 x21-32 o33 | 10,000"}},
        {"the first page full with the observation", 16, 200, true, {"I16-31 o32-33 | 120,000"}},
        {"the observation again on the last page", 20, 200, true,
         {"I16-31 o32-33 | 136,000", "I16-19 x20-31 o32-33 | 54,000"}},
        {"a full last page sends the observation to a page of its own", 34, 200, true,
         {"I16-31 o32-33 | 136,000", "I16-33 | 425,000", "x16-31 o32-33 | 0,000"}},
        {"two full pages without an observation", 36, 0, true, {"I16-33 | 171,000", "I16-33 | 459,000"}},
        {"inedible products: 14 lines from 19", 5, 0, false, {"I19-23 x24-32 | 10,000"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogo &d = FormDeLinhas(c.linhas, QString(c.observacao, QLatin1Char('o')), c.comestivel);
        Imprime(d, "ex_impressao_certificado_sanitario_nestorra");
        EXPECT_EQ(Resumos(8, c.comestivel ? 35 : 34, c.comestivel ? 80 : 78), c.paginas);
        FechaForm();
    }
}

// What the closing block prints from the set-up's edits.
TEST_F(Certificados, ClosingBlockFollowsTheSetUp)
{
    struct Caso {
        const char *nome;
        const char *exportacao;
        std::function<void(TDialogo &)> muda;
        int linha, coluna;
        const char *texto;  // nullptr: nothing there
    };
    const Caso casos[] = {
        {"SIF typed", "ex_impressao_certificado_sanitario_nestorra", [](TDialogo &d) { d.EdtSif->SetText(QStringLiteral("9999")); },
         41, 49, "SIF - 9999"},
        {"SIF blank: the company's", "ex_impressao_certificado_sanitario_nestorra", [](TDialogo &d) { d.EdtSif->SetText(QStringLiteral("   ")); },
         41, 49, "SIF - 2401"},
        {"means of transport typed", "ex_impressao_certificado_sanitario_nestorra",
         [](TDialogo &d) { d.edMeioTransporte->SetText(QStringLiteral("CAMINHAO BAU")); }, 43, 36, "CAMINHAO BAU"},
        {"temperature 0 is not printed", "ex_impressao_certificado_sanitario_nestorra", [](TDialogo &d) { d.edGrau1->SetText(QStringLiteral("0")); },
         35, 122, nullptr},
        {"no seal time", "ex_impressao_certificado_sanitario_nestorra",
         [](TDialogo &d) { d.AdrockDateTimeEdit3->SetText(QStringLiteral("00:00")); }, 45, 49, nullptr},
        {"no seal time on Pirelto's form", "ex_impressao_certificado_sanitario_nestorra_pirelto",
         [](TDialogo &d) { d.AdrockDateTimeEdit3->SetText(QStringLiteral("00:00")); }, 48, 49, "XXXXXX"},
        {"another series as typed", "ex_impressao_certificado_sanitario_nestorra", [](TDialogo &d) { d.edSerie->SetText(QStringLiteral("2")); },
         35, 60, "2"},
        {"copies in two digits at least", "ex_impressao_certificado_sanitario_nestorra", [](TDialogo &d) { d.edVias->SetValue(12); },
         47, 99, "12"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogo &d = Form(9701);
        c.muda(d);
        Imprime(d, c.exportacao);
        QString achado;
        bool tem = false;
        for (const erp::print::Cell &cell : Paginas().at(0).cells())
            if (cell.line == c.linha && cell.column == c.coluna) {
                tem = true;
                achado = cell.text;
            }
        if (c.texto)
            EXPECT_EQ(achado, QString::fromUtf8(c.texto));
        else
            EXPECT_FALSE(tem) << achado.toStdString();
        FechaForm();
    }
}

// Wendralo's itemised certificate: 12 item lines a page from line 11, "CONTINUA..." beside the
// last item of a page that goes on, a line of asterisks after the items and up to three
// observation lines of 126 characters; totals per page.
TEST_F(Certificados, WendraloPagesItemsAndObservation)
{
    struct Caso {
        const char *nome;
        int linhas, observacao;
        QStringList paginas;
    };
    const Caso casos[] = {
        {"five rows", 5, 0, {"I11-15 *16 | 10,000"}},
        {"twelve rows fill one page", 12, 0, {"I11-22 | 66,000"}},
        {"the thirteenth row goes on", 13, 0, {"I11-22 C22 | 78,000", "I11 *12 | 0,000"}},
        {"a full page sends the observation on", 12, 200, {"I11-22 C22 | 66,000", "o11-12 | 0,000"}},
        {"one character is printed", 5, 1, {"I11-15 *16 o17 | 10,000"}},
        {"253 characters keep their last", 5, 253, {"I11-15 *16 o17-19 | 10,000"}},
        {"at most three lines", 5, 400, {"I11-15 *16 o17-19 | 10,000"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogo &d = FormDeLinhas(c.linhas, QString(c.observacao, QLatin1Char('o')));
        Imprime(d, "ex_impressao_certificado_sanitario_wendralo");
        EXPECT_EQ(Resumos(9, 24, 76), c.paginas);
        if (c.observacao == 253 || c.observacao == 400) {
            int letras = 0;
            for (const erp::print::Cell &cell : Paginas().back().cells())
                if (cell.column == 9 && cell.text.startsWith(QLatin1Char('o')))
                    letras += int(cell.text.size());
            EXPECT_EQ(letras, std::min(c.observacao, 378));
        }
        FechaForm();
    }
    // The plant of company 3 sends under its own name and ships as Wendralo.
    Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'FRIGORIFICO HOSTRAVA SA') ON CONFLICT DO NOTHING");
    Local("UPDATE erp_fis.empresa SET razao_social = 'HOSTRAVA' WHERE codigo_empresa = 97");
    TDialogo &d = Form(9701);
    Imprime(d, "ex_impressao_certificado_sanitario_wendralo");
    Local("UPDATE erp_fis.empresa SET razao_social = 'NESTORRA ALIMENTOS SA' WHERE codigo_empresa = 97");
    QStringList bloco;
    for (const QString &l : Celulas(Paginas().at(0)))
        if (l.startsWith(QLatin1String("26|")) || l.startsWith(QLatin1String("28|")))
            bloco << l;
    EXPECT_EQ(bloco, (QStringList{"26|86|comp17|FRIGORIFICO HOSTRAVA SA", "28|86|comp17|FRIGORIFICO WENDRALO LTDA"}));
}

// Wendralo's guide: the seal time typed as hh:mm (the edit takes digits only) in the long time
// format; a time that is not a time of day prints as none was typed, 00:00:00.
TEST_F(Certificados, WendraloGuideSealTimeOnlyATimeOfDay)
{
    const struct {
        const char *digitada, *impressa;
    } casos[] = {
        {"23:59", "23:59:00"}, {"00:00", "00:00:00"}, {"24:00", "00:00:00"}, {"10:60", "00:00:00"}, {"99:99", "00:00:00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitada);
        TDialogo &d = Form(9701);
        d.AdrockDateTimeEdit3->SetText(QString::fromLatin1(c.digitada));
        Imprime(d, "ex_impressao_guia_transito_wendralo", true);
        ASSERT_FALSE(Paginas().empty());
        QString hora;
        for (const erp::print::Cell &cell : Paginas()[0].cells())
            if (cell.line == 35 && cell.column == 35)
                hora = cell.text;
        EXPECT_EQ(hora, QString::fromLatin1(c.impressa));
        FechaForm();
    }
}

// Dolvemar's certificate and Wendralo's guide: the observation block (126 asterisks, "Obs:" and
// the note, filled up with "X") at the foot of every page's item area, and after the last item
// the block again and lines of "X" to the foot of the area.
TEST_F(Certificados, ObservationBlockAtTheFootOfEveryPage)
{
    struct Caso {
        const char *nome;
        const char *exportacao;
        bool guia;
        int linhas, observacao;
        QStringList paginas;
        bool totais = true;  // false: rows of the same product code come in no fixed order
    };
    const Caso casos[] = {
        {"Dolvemar, no observation", "ex_impressao_certificado_sanitario_dolvemar", false, 5, 0, {"I11-15 *16 | 10,000"}},
        {"Dolvemar, a short observation over three pages", "ex_impressao_certificado_sanitario_dolvemar", false, 25, 10,
         {"I11-20 *21 b22 C23 | 55,000", "I11-20 *21 b22 C23 | 155,000", "I11-15 *16 b17 X18-22 | 90,000"}},
        {"Dolvemar, a block of 131 characters keeps its last", "ex_impressao_certificado_sanitario_dolvemar", false, 5, 1,
         {"I11-15 *16 b17 X18-22 | 10,000"}},
        {"guide, sixteen rows", "ex_impressao_guia_transito_wendralo", true, 16, 0, {"I12-26 | ", "I12 *13 | "}, false},
        {"guide, observation", "ex_impressao_guia_transito_wendralo", true, 5, 10, {"I12-16 *17 b18 X19-26 | 10,000"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogo &d = FormDeLinhas(c.linhas, QString(c.observacao, QLatin1Char('o')));
        if (!c.guia)
            previa->answerPreview(true);
        Imprime(d, c.exportacao, c.guia);
        EXPECT_EQ(c.guia ? Resumos(5, 27, c.totais ? 76 : 0) : Resumos(9, 24, 76), c.paginas);
        if (c.observacao == 1) {
            QString obs;
            for (const erp::print::Cell &cell : Paginas()[0].cells())
                if (cell.line == 17)
                    obs = cell.text;
            EXPECT_EQ(obs, QStringLiteral("Obs:o").leftJustified(126, QLatin1Char('X')));
        }
        FechaForm();
    }
}

// Halvento's certificate and guide fill their item area (lines 15 to 36) to the last line: the
// observation after "OBS: " in rows of 150 padded with asterisks, then rows of asterisks.
TEST_F(Certificados, HalventoFillsTheItemArea)
{
    struct Caso {
        const char *nome;
        bool guia;
        int linhas, observacao;
        QStringList paginas;
    };
    const Caso casos[] = {
        {"five rows", false, 5, 0, {"I15-19 *20-36 | "}},
        {"an observation of three rows", false, 5, 335, {"I15-19 b20 o21-22 *23-36 | "}},
        {"a full area: the observation on the next page", false, 22, 10, {"I15-36 | ", "b15 *16-36 | "}},
        {"the guide marks that page as going on", true, 22, 10, {"I15-36 C37 | ", "b15 *16-36 | "}},
        {"23 rows", false, 23, 0, {"I15-36 C37 | ", "I15 *16-36 | "}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogo &d = FormDeLinhas(c.linhas, QString(c.observacao, QLatin1Char('o')));
        Imprime(d, c.guia ? "ex_impressao_guia_transito_halvento" : "ex_impressao_certificado_sanitario_halvento", c.guia);
        EXPECT_EQ(Resumos(7, 0, 0), c.paginas);
        if (c.observacao == 335) {
            QStringList obs;
            for (const QString &l : Celulas(Paginas()[0]))
                if (l.startsWith(QLatin1String("2")) && l.section(QLatin1Char('|'), 1, 1) == QLatin1String("7"))
                    obs << l.section(QLatin1Char('|'), 3);
            ASSERT_GE(obs.size(), 3);
            EXPECT_EQ(obs[0], QStringLiteral("OBS: ") + QString(145, QLatin1Char('o')));
            EXPECT_EQ(obs[2], QString(40, QLatin1Char('o')) + QString(110, QLatin1Char('*')));
        }
        // The block of a page without items shows no weight of the page before.
        if (c.linhas == 22 && !c.guia) {
            EXPECT_EQ(d.Total_Peso, 0.0);
        }
        FechaForm();
    }
}

// Quelvar's certificate: 10 item lines from 12 (METODO_C: from 13, ten columns to the left), a
// line of 70 asterisks after the items, up to three observation lines, the form's block below
// with the sums of its own page.
TEST_F(Certificados, QuelvarItemsSeparatorAndObservation)
{
    struct Caso {
        const char *nome;
        bool metodoC;
        int linhas, observacao;
        QStringList paginas;
    };
    const Caso casos[] = {
        {"three rows", false, 3, 0, {"I12-14 *15 | 3,000"}},
        {"three rows under METODO_C", true, 3, 0, {"I13-15 *16 | 3,000"}},
        {"ten rows fill the page", false, 10, 0, {"I12-21 | 45,000"}},
        {"ten rows and an observation", false, 10, 20, {"I12-21 C21 | 45,000", "o12 | 0,000"}},
        {"one character is printed", false, 3, 1, {"I12-14 *15 o16 | 3,000"}},
        {"253 characters keep their last", false, 3, 253, {"I12-14 *15 o16-18 | 3,000"}},
        {"at most three lines", false, 3, 400, {"I12-14 *15 o16-18 | 3,000"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("UPDATE erp.config_erp SET calculo_faturamento = '%1'").arg(c.metodoC ? "METODO_C" : "METODO_A"));
        TDialogo &d = FormDeLinhas(c.linhas, QString(c.observacao, QLatin1Char('o')));
        Imprime(d, "ex_impressao_certificado_sanitario_quelvar");
        EXPECT_EQ(c.metodoC ? Resumos(5, 23, 66) : Resumos(15, 23, 76), c.paginas);
        FechaForm();
    }
    Local("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_A'");
}

// Kestrado's guide: 10 item lines from 14, 74 asterisks at column 5, observation lines of 119
// characters from column 12 (each begins with the last character of the line before), every
// continuation mark at column 122.
TEST_F(Certificados, KestradoItemsAndObservation)
{
    struct Caso {
        const char *nome;
        int linhas, observacao;
        QStringList paginas;
    };
    const Caso casos[] = {
        {"eleven rows", 11, 0, {"I14-23 C23 | 55,000", "I14 *15 | 0,000"}},
        {"a full page with an observation", 10, 30, {"I14-23 C23 | 45,000", "| 0,000"}},
        {"150 characters in two lines", 3, 150, {"I14-16 *17 | 3,000"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NotaDeItens(c.linhas - 1);
        TDialogo &d = Form(9790);
        QString memo;
        for (int i = 0; i < c.observacao; ++i)
            memo += QChar(QLatin1Char('a' + i % 26));
        d.Memo1->SetText(memo);
        Imprime(d, "ex_impressao_guia_transito_kestrado", true);
        QStringList paginas;
        for (const erp::print::Page &p : Paginas())
            paginas << Resumo(p, 5, 24, 71).trimmed();
        EXPECT_EQ(paginas, c.paginas);
        QStringList obs;
        for (const erp::print::Cell &cell : Paginas().back().cells())
            if (cell.column == 12)
                obs << cell.text;
        if (c.observacao == 150) {
            EXPECT_EQ(obs, (QStringList{memo.left(119), memo.mid(118)}));
        }
        if (c.observacao == 30) {
            EXPECT_EQ(obs, QStringList{memo}) << "on the second page";
        }
        FechaForm();
    }
}

// Rules of the guides' pages: the block at a page break between items, the series, the width of
// Xandelo's observation pieces.
TEST_F(Certificados, GuidePagesFollowTheirForms)
{
    struct Caso {
        const char *nome;
        const char *exportacao;
        int linhas, observacao;
        const char *serie;
        std::size_t pagina;
        int linha, coluna;
        const char *texto;  // nullptr: nothing there
    };
    const Caso casos[] = {
        {"Tervosa's consignee one column on at a break", "ex_ImpressaoGuiaTransitoNestorraTervosa", 20, 0, "1", 0, 39, 107,
         "ACOUGUE BOA CARNE LTDA"},
        {"and in its place at the end", "ex_ImpressaoGuiaTransitoNestorraTervosa", 20, 0, "1", 1, 39, 106, "ACOUGUE BOA CARNE LTDA"},
        {"Tervosa's series as typed", "ex_ImpressaoGuiaTransitoNestorraTervosa", 5, 0, "1", 0, 35, 60, "1"},
        {"Nestorra's guide: another series as typed", "ex_impressao_guia_transito_nestorra", 5, 0, "2", 0, 36, 60, "2"},
        {"Xandelo: 131 characters take one piece", "ex_impressao_guia_transito_xandelo", 5, 131, "1", 0, 30, 1, "o131"},
        {"Xandelo: 131 characters leave line 29 a filler", "ex_impressao_guia_transito_xandelo", 5, 131, "1", 0, 29, 1, "x131"},
        {"Xandelo: 132 characters take two", "ex_impressao_guia_transito_xandelo", 5, 132, "1", 0, 29, 1, "o131"},
        {"Xandelo: the second piece", "ex_impressao_guia_transito_xandelo", 5, 132, "1", 0, 30, 1, "o1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NotaDeItens(c.linhas - 1);
        TDialogo &d = Form(9790);
        d.edSerie->SetText(QString::fromLatin1(c.serie));
        d.Memo1->SetText(QString(c.observacao, QLatin1Char('o')));
        Imprime(d, c.exportacao, true);
        ASSERT_GT(Paginas().size(), c.pagina);
        QString achado;
        bool tem = false;
        for (const erp::print::Cell &cell : Paginas()[c.pagina].cells())
            if (cell.line == c.linha && cell.column == c.coluna) {
                tem = true;
                achado = cell.text;
            }
        QString esperado = c.texto ? QString::fromUtf8(c.texto) : QString();
        const QRegularExpression repete(QStringLiteral("^([ox])(\\d+)$"));
        if (const auto m = repete.match(esperado); m.hasMatch())
            esperado = QString(m.captured(2).toInt(), m.captured(1).at(0));
        if (c.texto)
            EXPECT_EQ(achado, esperado);
        else
            EXPECT_FALSE(tem) << achado.toStdString();
        FechaForm();
    }
}

// An invoice without any product row stops before anything is printed.
TEST_F(Certificados, InvoiceWithoutProductsPrintsNothing)
{
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, "
          "codigo_cliente, data_emissao, situacao) VALUES (9791, 'M', 97, 4791, 'NFe', '1', 9701, DATE '2026-12-18', 'I')");
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto, "
          "descricao, codigo_unidade_medida, quantidade, peso) VALUES (979101, 9791, 'S', NULL, 'FRETE', 'UN', 1, 0)");
    TDialogo &d = Form(9791);
    dialogs.expectMessage(QStringLiteral("Não há produtos para imprimir!")).withType(mtError);
    EXPECT_THROW(Imprime(d, "ex_impressao_certificado_sanitario_nestorra"), EAbort);
    for (const erp::print::Job &j : saida->jobs())
        EXPECT_TRUE(j.empty());
}

// The road: the document console's "Certificados" opens the set-up on the chosen document's own
// invoice, which the configured layout prints on its form.
TEST_F(Certificados, ConsoleCertificatesPrintTheChosenInvoiceOnTheConfiguredForm)
{
    Local("UPDATE erp.config_erp SET imprime_certificado_inspecao = 'ex_impressao_certificado_sanitario_nestorra'");
    F_eDoc = CreateForm<TF_eDoc>(Application);
    F_eDoc->PageControl1->SetActivePage(F_eDoc->TabSheetNFe);
    F_eDoc->Q_NFe->Close();
    F_eDoc->Q_NFe->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(9701);
    F_eDoc->Q_NFe->Open();
    nota_avulsa::InstalaCertificadoInspecao();
    dialogs.expectModal<TDialogo>([&](TDialogo &d) {
        d.RDprint1.DefinirSaida(saida);
        EXPECT_EQ(d.SequencialNotaSaida, 9701);
        d.edGrau1->SetText(QStringLiteral("-18"));
        d.AdrockDateTimeEdit3->SetText(QStringLiteral("10:30"));
        d.edNumeroLacre->SetText(QStringLiteral("L-5521"));
        d.edPlaca->SetText(QStringLiteral("MLK4J21"));
        d.rgTipoDocumento->SetItemIndex(1);
        click(QStringLiteral("B_Imprime"), &d);
        click(QStringLiteral("B_Sair"), &d);
    });
    F_eDoc->BtnCertificados->OnClick(F_eDoc->BtnCertificados);
    ASSERT_EQ(saida->jobs().size(), 1u);
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("certificado_nestorra.txt")));
}

}  // namespace
