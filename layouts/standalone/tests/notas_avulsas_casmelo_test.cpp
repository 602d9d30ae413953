// Casmelo's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map, the items over further sheets by thirteen lines, the number's forms, the instalments
// and line 54, and the lists it hands to Ostralo's and Norbeto's forms.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kCasmelo = "ex_impressao_nota_avulsa_casmelo";

class Casmelo : public NotasAvulsas {};

// The invoice takes the company's next number (printed on no single sheet), its titles renumbered,
// the last number moved; a printed invoice keeps its own and writes nothing; with controlled forms
// nothing is drawn and the invoice is marked printed under its own number.
TEST_F(Casmelo, DemoInvoiceUnderTheNextNumber)
{
    Imprime(kCasmelo, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("casmelo.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");

    QStringList reimpressa = Esperado(QStringLiteral("casmelo.txt"));
    reimpressa.replaceInStrings(QStringLiteral("||4521-"), QStringLiteral("||98510-"));
    Local("UPDATE erp_mat.nota_saida SET nota_saida = 777 WHERE sequencial_nota_saida = 9851");
    Local("UPDATE erp_fin.titulo_receber SET numero_titulo = '98510-' || substr(numero_titulo, 6) WHERE sequencial_nota_saida = 9851");
    Imprime(kCasmelo, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), reimpressa);
    EXPECT_EQ(Gravado(), "I 777 98510-1,98510-2,98510-3 4521");

    Local("UPDATE erp_mat.nota_saida SET situacao = NULL WHERE sequencial_nota_saida = 9851");
    Local("UPDATE erp.config_erp SET controla_formulario = 1");
    Imprime(kCasmelo, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Gravado().section(QLatin1Char(' '), 0, 1), "I 777");
    EXPECT_EQ(Local("SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 98").toInt(), 4521);
}

// The customer's block: a rural property's name before its address, its town and state by its
// postal code, no district; a person's CPF.
TEST_F(Casmelo, TheCustomersBlock)
{
    Local("INSERT INTO erp_fin.cidade (id_cidade, descricao, uf) VALUES (9851, 'CAMPOS NOVOS', 'SC') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('89620-000', 9851) ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, endereco, numero, cep, inscricao_produtor) "
          "VALUES (9851, 9851, 'FAZENDA BOA VISTA', 'ESTRADA GERAL', 'KM 12', '89620-000', 'PR-778899') ON CONFLICT DO NOTHING");
    struct Caso {
        const char *sql;
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"UPDATE erp_mat.nota_saida SET id_propriedade_rural = 9851 WHERE sequencial_nota_saida = 9851",
         {"12|2||FAZENDA BOA VISTA-ESTRADA GERAL KM 12", "12|73||89620-000", "14|2||CAMPOS NOVOS", "14|59||SC"},
         {"12|2||AV BRASIL 1500", "12|48||CENTRO"}},
        {"UPDATE erp_fin.cliente SET tipo_pessoa = 'F', cgc = '12345678901' WHERE codigo_cliente = 9851", {"10|63||123.456.789-01"},
         {"10|63||12.345.678/0001-95"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        Local("SAVEPOINT caso");
        Local(QString::fromLatin1(c.sql));
        Imprime(kCasmelo, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        const QStringList celulas = Celulas(Paginas()[0]);
        for (const QString &p : c.presentes)
            EXPECT_TRUE(celulas.contains(p)) << p.toStdString();
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(celulas.contains(a)) << a.toStdString();
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// One of MaisItens' items (no code nor tax situation, 1 UN at 1,00, no ICMS rate) on `linha`.
QStringList Item(int linha, int i)
{
    QStringList r{QStringLiteral("%1|7||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"52||UN", "55||   001", "65||  1,0000", "79||      1,00", "94||0"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

// The boxes of a sheet that goes on (the freight box's asterisks stop before the plate's).
const QStringList kAsteriscos = {
    "42|8||******", "42|24||******", "42|50||******", "42|70||******", "42|82||******",
    "44|8||******", "44|24||******", "44|50||******", "44|70||******", "44|82||******",
    "47|4||****************", "47|58||**", "47|60||********", "47|75||***",
    "49|4||****************", "49|48||****************", "49|71||***", "49|75||*********",
    "51|10||***", "51|20||*****", "51|72||*******", "51|85||*******",
};

// The demo's two items take five lines (22 to 26, with their description's further pieces). Eight
// more fill the sheet to line 34 and it stays one; nine make two: "A TRANSPORTAR" on line 35, the
// boxes voided and the number at the foot; the further sheet has the number on line 2, the nature
// with its code, no instalments nor state registration, "DE TRANSPORTE" on line 22 and the ninth
// item on 23, then the invoice's blocks. A number of seven digits: whole on line 2, its last six
// at the foot.
TEST_F(Casmelo, ThirteenItemLinesASheet)
{
    struct Caso {
        int itens;
        int sequencia;           // the company's last number before the run
        const char *titulos;     // the number the titles take
        const char *numero;      // on line 2 of the further sheet
        const char *rodape;      // at the foot of the closed sheet
    };
    const Caso casos[] = {
        {8, 4520, "4521", nullptr, nullptr}, {9, 4520, "4521", "004521", "4521"}, {9, 999999, "1000001", "1000001", "000001"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sequencia);
        SCOPED_TRACE(c.itens);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = %1 WHERE codigo_empresa = 98").arg(c.sequencia));
        MaisItens(c.itens);
        Imprime(kCasmelo, {9851});
        QStringList primeira = Trecho(QStringLiteral("casmelo.txt"), 1, 26);
        for (int i = 1; i <= 8; ++i)
            primeira += Item(26 + i, i);
        if (!c.numero) {
            ASSERT_EQ(Paginas().size(), 1u);
            EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira + Trecho(QStringLiteral("casmelo.txt"), 35, 66)));
            Local("ROLLBACK TO SAVEPOINT caso");
            continue;
        }
        ASSERT_EQ(Paginas().size(), 2u);
        primeira << "35|28||A TRANSPORTAR....    3.133,00" << kAsteriscos << QStringLiteral("63|5||") + QLatin1String(c.rodape);
        primeira.replaceInStrings(QStringLiteral("||4521-"), QStringLiteral("||%1-").arg(QLatin1String(c.titulos)));
        EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

        QStringList segunda = Trecho(QStringLiteral("casmelo.txt"), 1, 14);
        segunda.removeOne(QStringLiteral("14|63||254123457"));
        segunda.replaceInStrings(QStringLiteral("7|1||VENDA DE PRODUCAO DO ESTA"), QStringLiteral("7|1||5101-VENDA DE PRODUCAO DO"));
        segunda << QStringLiteral("2|86||") + QLatin1String(c.numero) << "22|1||DE TRANSPORTE ..... 3.133,00" << Item(23, 9)
                << Trecho(QStringLiteral("casmelo.txt"), 35, 66);
        EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Five instalments: the four of the earliest due dates print, the fourth on the right of line 18.
// Line 54: additional observations of 42 characters whole in the default pitch, of 43 in comp12 on
// two lines; the packaging declaration instead when an item with a product observation is managed
// by lot and validity (the observation below the item's last piece).
TEST_F(Casmelo, InstalmentsAndLine54)
{
    Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, data_emissao,"
          " data_vencimento, data_vencimento_original, valor, sequencial_nota_saida, sequencial_especie_titulo, codigo_empresa_local)"
          " VALUES (985104, 98, 9851, '98510-4', DATE '2026-12-18', DATE '2027-04-17', DATE '2027-04-17', 10, 9851, 9851, 98),"
          " (985105, 98, 9851, '98510-5', DATE '2026-12-18', DATE '2027-05-17', DATE '2027-05-17', 20, 9851, 9851, 98)");
    Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
          " VALUES (985104, 9851), (985105, 9851)");
    const QString a42(42, QLatin1Char('A'));
    const QStringList declaracao = {
        "54|2|comp17|Declaramos que o(s) produto(s) está(ao) adequadamente embala",
        "55|2|comp17|do(s) e acondicionado(s) para suportar os riscos de carregam",
        "56|2|comp17|ento, transporte, descarga e transbordo conf. Legislação em",
        "57|2|comp17|vigor.Siga as instruções contidas no rotulo e bula. LOCAL DE",
        "58|2|comp17| DEVOLUCAO DE EMBALAGEM VAZIA:RODOVIA BR 282, KM 5 - DISTRIT",
        "59|2|comp17|O INDUSTRIAL - CHAPECO/SC - TELEFONE PARA AGENDAMENTO",
        "60|2|comp17|(49) 3322-1100",
    };
    struct Caso {
        const char *nome;
        QString adicionais;      // empty: the demo's
        const char *observacao;  // the liver's observation (nullptr: none)
        QStringList celulas;     // besides the demo page without its lines 54 and 55
    };
    const Caso casos[] = {
        {"42", a42, nullptr, {QStringLiteral("54|1||") + a42}},
        {"43", a42 + QLatin1Char('B'), nullptr, {QStringLiteral("54|1|comp12|") + a42, QStringLiteral("55|1|comp12|B")}},
        {"lot with observation", {}, "LOTE 12", QStringList{"27|7|comp17|LOTE 12"} + declaracao},
        {"lot without observation", {}, nullptr, Trecho(QStringLiteral("casmelo.txt"), 54, 55)},
    };
    Local("INSERT INTO erp_mat.material (codigo_material, descricao, utiliza_lote_validade) VALUES (9852, 'FIGADO', 'S') "
          "ON CONFLICT (codigo_material) DO UPDATE SET utiliza_lote_validade = 'S'");
    Local("UPDATE erp_ven.produto SET codigo_material = 9852 WHERE codigo_produto = '9852'");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        if (!c.adicionais.isEmpty())
            Local(QStringLiteral("UPDATE erp_mat.nota_saida SET observacoes_adicionais = '%1' WHERE sequencial_nota_saida = 9851").arg(c.adicionais));
        if (c.observacao)
            Local(QStringLiteral("UPDATE erp_ven.produto SET observacao = '%1' WHERE codigo_produto = '9852'").arg(QLatin1String(c.observacao)));
        Imprime(kCasmelo, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        QStringList esperado = Trecho(QStringLiteral("casmelo.txt"), 1, 51) + c.celulas;
        esperado << "18|50||4521-4" << "18|65||17/04/2027" << "18|78||          10,00";
        EXPECT_EQ(Celulas(Paginas()[0]), Ordena(esperado));
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// A list whose highest company is 3 prints whole on Ostralo's form, one whose highest is 7 on
// Norbeto's (companies 3 and 7 together too), each under its company's next number; then the
// silent abort.
TEST_F(Casmelo, HandsCompaniesThreeAndSevenToOstraloAndNorbeto)
{
    Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'OSTRALO'), (7, 'NORBETO') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (3, 4520), (7, 4520) ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_mat.nota_saida SELECT (jsonb_populate_record(n, jsonb_build_object('sequencial_nota_saida', 9859,"
          " 'codigo_empresa', 3, 'nota_saida', 4522))).* FROM erp_mat.nota_saida n WHERE sequencial_nota_saida = 9851");
    struct Caso {
        int empresa;                        // of invoice 9851
        std::initializer_list<qint64> notas;
        const char *pagina;                 // the first page
        std::size_t paginas;
    };
    const Caso casos[] = {{3, {9851}, "ostralo.txt", 1}, {7, {9851}, "norbeto.txt", 1}, {7, {9851, 9859}, "norbeto.txt", 2}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paginas);
        SCOPED_TRACE(c.empresa);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_mat.nota_saida SET codigo_empresa = %1 WHERE sequencial_nota_saida = 9851").arg(c.empresa));
        EXPECT_THROW(Imprime(kCasmelo, c.notas), EAbort);
        ASSERT_EQ(Paginas().size(), c.paginas);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QString::fromLatin1(c.pagina)));
        EXPECT_EQ(Local(QStringLiteral("SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = %1")
                            .arg(c.empresa)).toInt(), 4521);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

}  // namespace
