// Shared business checks: boleto printing releases, order categories, NF-e access keys, CNPJ,
// weighings, the CT-e right and the lookups over database functions. Database tests run on the
// program's clone of the template; messages are answered and recorded by a scripted dialog
// service.
#include <gtest/gtest.h>

#include <QList>

#include "DateTime.h"
#include "DialogService.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TestDatabase.h"
#include "U_ERP_Validacoes.h"

using erp::test::sql;

namespace {

QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// Answers every message box with its first button and keeps what was shown; any other dialog
// is a failure.
class Mensagens : public erp::ui::DialogService {
public:
    QList<erp::ui::MessageRequest> mostradas;

    TModalResult Message(const erp::ui::MessageRequest &request) override
    {
        mostradas << request;
        return request.buttons.isEmpty() ? mrOk : request.buttons.first();
    }
    bool Input(erp::ui::InputRequest &) override { return Inesperado("input box"); }
    bool File(erp::ui::FileRequest &) override { return Inesperado("file dialog"); }
    bool Print(erp::ui::PrintRequest &) override { return Inesperado("print dialog"); }
    TModalResult ShowModal(TForm &) override
    {
        Inesperado("modal form");
        return mrCancel;
    }

private:
    static bool Inesperado(const char *oque)
    {
        ADD_FAILURE() << "unexpected " << oque;
        return false;
    }
};

class Validacoes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banco = new TDatabase(QStringLiteral("Data_Base"));
        banco->Attach(erp::test::TestDatabase::instance().open(QStringLiteral("validacoes")));
        anterior = erp::ui::SetDialogService(&dialogos);
    }
    static void TearDownTestSuite()
    {
        erp::ui::SetDialogService(anterior);
        delete banco;
        banco = nullptr;
    }
    void SetUp() override
    {
        dialogos.mostradas.clear();
        for (const char *tabela :
             {"erp_fin.homologacao_boleto", "erp_fin.titulo_receber", "erp_fin.banco",
              "erp_fin.conta_corrente", "erp_fin.relacionamento_titulo_receber", "erp_mat.nota_saida",
              "erp_nfe.nota_fiscal", "erp_ven.categoria_pedido", "erp_pec.pesagem",
              "erp_pec.categoria_pesagem", "erp_ven.parametros", "erp_ven.romaneio",
              "erp_rh.funcionario", "erp_fin.cliente", "erp_mat.estado",
              "erp_fin.liberacao_vencimento_pagar", "erp.config_erp"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    }

    QStringList Textos() const
    {
        QStringList textos;
        for (const auto &m : dialogos.mostradas)
            textos << m.text;
        return textos;
    }

    static TDatabase *banco;
    static Mensagens dialogos;
    static erp::ui::DialogService *anterior;
};
TDatabase *Validacoes::banco = nullptr;
Mensagens Validacoes::dialogos;
erp::ui::DialogService *Validacoes::anterior = nullptr;

const QString SemHomologacao = Q(
    "ATENÇÃO: Não está homologada a impressão de boleto para a conta 4455-6, espécie de cobrança "
    "00007  e não será possível a emissão do boleto, por favor, contacte o administrador do "
    "sistema!");
const QString NotaNaoTransmitida =
    Q("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");

// ---- Boleto printing releases --------------------------------------------------------------------

TEST_F(Validacoes, BoletoHomologadoNeedsOnlyARow)
{
    sql("INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, "
        "sequencial_conta_corrente, homologado) VALUES (1, 7, 10, 0), (2, 8, 11, 1)");
    EXPECT_TRUE(BoletoHomologado(Q("1-1"), true, 7, 10));  // in homologation: still prints
    EXPECT_TRUE(BoletoHomologado(Q("1-1"), true, 8, 11));
    EXPECT_TRUE(dialogos.mostradas.isEmpty());

    EXPECT_FALSE(BoletoHomologado(Q("4455-6"), false, 7, 11));
    EXPECT_TRUE(dialogos.mostradas.isEmpty());

    EXPECT_FALSE(BoletoHomologado(Q("4455-6"), true, 7, 11));
    ASSERT_EQ(dialogos.mostradas.size(), 1);
    EXPECT_EQ(dialogos.mostradas[0].text, SemHomologacao);
    EXPECT_EQ(dialogos.mostradas[0].caption, Q(".:: Advertência ::."));
    EXPECT_EQ(dialogos.mostradas[0].type, mtWarning);
}

// Accounts: 10 (4455-6) homologated for species 7, 20 (7788-9) and 30 (1212-3) not. Bank 237
// defaults to account 10, bank 341 to account 20.
void ContasEBancos()
{
    sql("INSERT INTO erp_fin.conta_corrente VALUES (10, '4455', '6'), (20, '7788', '9'), "
        "(30, '1212', '3')");
    sql("INSERT INTO erp_fin.banco VALUES (237, 'Bradesco', 10), (341, 'Itau', 20)");
    sql("INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, "
        "sequencial_conta_corrente, homologado) VALUES (1, 7, 10, 1)");
}

void Titulo(int titulo, int banco, const char *conta, const char *correspondente, int especie = 7)
{
    sql(QStringLiteral("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, "
                       "id_especie_cobranca, codigo_banco, sequencial_conta_corrente, "
                       "seq_conta_correspondente) VALUES (%1, %2, %3, %4, %5)")
            .arg(titulo).arg(especie).arg(banco).arg(QLatin1String(conta), QLatin1String(correspondente)));
}

void NotaDoTitulo(int titulo, int nota, const char *situacao, int formaEmissao)
{
    sql(QStringLiteral("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, "
                       "sequencial_nota_saida) VALUES (%1, %2)").arg(titulo).arg(nota));
    sql(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal) "
                       "VALUES (%1, %2) ON CONFLICT DO NOTHING").arg(nota).arg(nota + 1000));
    if (situacao)
        sql(QStringLiteral("INSERT INTO erp_nfe.nota_fiscal VALUES (%1, '%2', %3) ON CONFLICT DO NOTHING")
                .arg(nota + 1000).arg(QLatin1String(situacao)).arg(formaEmissao));
}

TEST_F(Validacoes, TituloLiberadoChoosesTheAccountOfTheTitle)
{
    ContasEBancos();
    struct Caso {
        const char *nome;
        int banco;
        const char *conta, *correspondente;
        bool liberado;
    } casos[] = {
        {"bank default account", 237, "NULL", "NULL", true},
        {"title account before the bank's", 237, "20", "NULL", false},
        {"correspondent account first", 341, "20", "10", true},
        {"title account homologated", 341, "10", "NULL", true},
        {"correspondent account not homologated", 237, "10", "30", false},
    };
    int titulo = 100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.mostradas.clear();
        Titulo(++titulo, c.banco, c.conta, c.correspondente);
        EXPECT_EQ(TituloLiberadoImpressaoBoleto(titulo), c.liberado);
        EXPECT_EQ(dialogos.mostradas.size(), c.liberado ? 0 : 1);
    }
}

TEST_F(Validacoes, TituloLiberadoNamesTheAccountInItsWarning)
{
    ContasEBancos();
    sql("UPDATE erp_fin.banco SET sequencial_conta_corrente = NULL");
    sql("DELETE FROM erp_fin.homologacao_boleto");
    Titulo(1, 237, "10", "NULL");
    EXPECT_FALSE(TituloLiberadoImpressaoBoleto(1));
    EXPECT_EQ(Textos(), QStringList{SemHomologacao});
}

TEST_F(Validacoes, TituloLiberadoWaitsForTheNFeInNormalEmission)
{
    ContasEBancos();
    struct Caso {
        const char *nome;
        const char *situacao;  // nullptr: the invoice has no electronic document
        int formaEmissao;
        bool liberado;
    } casos[] = {
        {"no electronic document", nullptr, 1, true},
        {"authorised", "A", 1, true},
        {"typed, normal emission", "D", 1, false},
        {"processing, normal emission", "P", 1, false},
        {"typed, contingency", "D", 2, true},
        {"EPEC contingency", "P", 4, true},
    };
    int titulo = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.mostradas.clear();
        ++titulo;
        Titulo(titulo, 237, "NULL", "NULL");
        NotaDoTitulo(titulo, 500 + titulo, c.situacao, c.formaEmissao);
        EXPECT_EQ(TituloLiberadoImpressaoBoleto(titulo), c.liberado);
        EXPECT_EQ(Textos(), c.liberado ? QStringList() : QStringList{NotaNaoTransmitida});
    }
}

TEST_F(Validacoes, TituloLiberadoWithoutTitleOrBankAnswersFalseSilently)
{
    ContasEBancos();
    EXPECT_FALSE(TituloLiberadoImpressaoBoleto(999));
    Titulo(5, 999, "10", "NULL");  // bank not registered
    EXPECT_FALSE(TituloLiberadoImpressaoBoleto(5));
    EXPECT_TRUE(dialogos.mostradas.isEmpty());
}

TEST_F(Validacoes, NotaLiberadaChecksEachSpeciesAndAccountOnce)
{
    ContasEBancos();
    // Invoice 900: two titles on account 10 (homologated), two on account 20 (not).
    Titulo(11, 237, "10", "NULL");
    Titulo(12, 237, "10", "NULL");
    Titulo(21, 341, "NULL", "NULL");
    Titulo(22, 341, "20", "NULL");
    for (int t : {11, 12, 21, 22})
        NotaDoTitulo(t, 900, nullptr, 1);
    EXPECT_FALSE(NotaLiberadaImpressaoBoletos(900));
    ASSERT_EQ(dialogos.mostradas.size(), 1);
    EXPECT_TRUE(dialogos.mostradas[0].text.contains(Q("para a conta 7788-9, espécie de cobrança 00007")));

    dialogos.mostradas.clear();
    sql("INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, "
        "sequencial_conta_corrente) VALUES (2, 7, 20)");
    EXPECT_TRUE(NotaLiberadaImpressaoBoletos(900));
    EXPECT_TRUE(dialogos.mostradas.isEmpty());
}

TEST_F(Validacoes, NotaLiberadaShowsEveryFailingGroup)
{
    ContasEBancos();
    sql("DELETE FROM erp_fin.homologacao_boleto");
    Titulo(1, 237, "10", "NULL", 7);
    Titulo(2, 237, "10", "NULL", 8);
    NotaDoTitulo(1, 77, nullptr, 1);
    NotaDoTitulo(2, 77, nullptr, 1);
    EXPECT_FALSE(NotaLiberadaImpressaoBoletos(77));
    EXPECT_EQ(dialogos.mostradas.size(), 2);
    EXPECT_TRUE(NotaLiberadaImpressaoBoletos(78));  // no titles
}

// ---- Order category -------------------------------------------------------------------------------

TEST_F(Validacoes, CategoriaPedidoAtiva)
{
    sql("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, ativa) VALUES (1, 1), (2, 0)");
    struct Caso {
        const char *nome;
        int categoria;
        bool ativa;
        const char *mensagem;
        TMsgDlgType icone;
    } casos[] = {
        {"no category", 0, true, nullptr, mtCustom},
        {"active", 1, true, nullptr, mtCustom},
        {"inactive", 2, false, "Atenção! Esta categoria está desativada!", mtError},
        {"not registered", 3, false, "Categoria não cadastrada!", mtWarning},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.mostradas.clear();
        EXPECT_EQ(CategoriaPedidoAtiva(c.categoria), c.ativa);
        if (!c.mensagem) {
            EXPECT_TRUE(dialogos.mostradas.isEmpty());
            continue;
        }
        ASSERT_EQ(dialogos.mostradas.size(), 1);
        EXPECT_EQ(dialogos.mostradas[0].text, Q(c.mensagem));
        EXPECT_EQ(dialogos.mostradas[0].caption, Q("Atenção"));
        EXPECT_EQ(dialogos.mostradas[0].type, c.icone);
    }
}

// ---- NF-e access key --------------------------------------------------------------------------------

// The SEFAZ example key: state 52, April 2006, CNPJ 33009911002506, model 55, series 12,
// number 780, check digit 5.
const QString ChaveMOC = Q("52060433009911002506550120000007800267301615");
const QString Divergencia = Q("Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n");
const QString Corrija = Q("Por Favor Corrija a Informação e Tente Novamente!");

TEST_F(Validacoes, ValidaChaveAcesso)
{
    const TDateTime abril2006 = EncodeDate(2006, 4, 15);
    struct Caso {
        const char *nome;
        QString chave;
        int uf;
        QString documento;
        TDateTime data;
        int modelo, serie, numero;
        QString alternativo;
        QString esperado;
    } casos[] = {
        {"agrees", ChaveMOC, 52, Q("33009911002506"), abril2006, 55, 12, 780, Q(""), Q("")},
        {"43 digits", ChaveMOC.left(43), 52, Q("33009911002506"), abril2006, 55, 12, 780, Q(""),
         Q("Chave de Acesso deve possuir 44 dígitos\r\n")},
        {"45 digits", ChaveMOC + Q("1"), 52, Q("33009911002506"), abril2006, 55, 12, 780, Q(""),
         Q("Chave de Acesso deve possuir 44 dígitos\r\n")},
        {"empty key", Q(""), 52, Q("33009911002506"), abril2006, 55, 12, 780, Q(""),
         Q("Chave de Acesso deve possuir 44 dígitos\r\n")},
        {"wrong check digit only", ChaveMOC.left(43) + Q("4"), 1, Q("1"), abril2006, 1, 1, 1, Q(""),
         Q("Chave de Acesso Inválida!\r\n")},
        {"check digit not a digit", ChaveMOC.left(43) + Q("X"), 52, Q("33009911002506"), abril2006,
         55, 12, 780, Q(""), Q("Chave de Acesso Inválida!\r\n")},
        {"no document: only the key's own digit", ChaveMOC, 35, Q(""), EncodeDate(2020, 1, 1), 1, 2,
         3, Q("1"), Q("")},
        {"every field differs", ChaveMOC, 35, Q("11222333000181"), EncodeDate(2007, 5, 1), 65, 1,
         781, Q(""),
         Divergencia + Q("   Estado inválido\r\n   Mês Inválido\r\n   Ano Inválido\r\n"
                         "   CNPJ/CPF inválido\r\n   Modelo inválido\r\n   Série inválida\r\n"
                         "   Número inválido\r\n") + Corrija},
        {"month only", ChaveMOC, 52, Q("33009911002506"), EncodeDate(2006, 5, 1), 55, 12, 780, Q(""),
         Divergencia + Q("   Mês Inválido\r\n") + Corrija},
        {"year only", ChaveMOC, 52, Q("33009911002506"), EncodeDate(2016, 4, 1), 55, 12, 780, Q(""),
         Divergencia + Q("   Ano Inválido\r\n") + Corrija},
        {"the issuer's document without its leading zeros", Q("41240100011144477735550010000000421000000013"),
         41, Q("11144477735"), EncodeDate(2024, 1, 9), 55, 1, 42, Q(""), Q("")},
        {"document of another issuer, no alternative", ChaveMOC, 52, Q("11222333000181"), abril2006,
         55, 12, 780, Q(""), Divergencia + Q("   CNPJ/CPF inválido\r\n") + Corrija},
        {"key of the alternative document", ChaveMOC, 52, Q("11222333000181"), abril2006, 55, 12,
         780, Q("33009911002506"), Q("")},
        {"neither document", ChaveMOC, 52, Q("11222333000181"), abril2006, 55, 12, 780,
         Q("11444777000161"), Divergencia + Q("   CNPJ/CPF inválido\r\n") + Corrija},
        {"series of the tax authority", Q("35231211222333000181558900000123451123456785"), 35,
         Q("33009911002506"), EncodeDate(2023, 12, 1), 55, 890, 12345, Q("11444777000161"), Q("")},
        {"series of the tax authority, other series typed", Q("35231211222333000181558900000123451123456785"),
         35, Q("33009911002506"), EncodeDate(2023, 12, 1), 55, 1, 12345, Q(""),
         Divergencia + Q("   Série inválida\r\n") + Corrija},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaChaveAcesso(c.chave, c.uf, c.documento, c.data, c.modelo, c.serie, c.numero,
                                    c.alternativo),
                  c.esperado);
    }
    EXPECT_THROW(ValidaChaveAcesso(ChaveMOC.left(9) + Q("X") + ChaveMOC.mid(10), 52,
                                   Q("33009911002506"), abril2006, 55, 12, 780, Q("")),
                 EConvertError);
}

TEST_F(Validacoes, CNPJValido)
{
    EXPECT_TRUE(CNPJValido(Q("11.222.333/0001-81")));
    EXPECT_TRUE(CNPJValido(Q("11222333000181")));
    EXPECT_FALSE(CNPJValido(Q("11.222.333/0001-82")));
    EXPECT_FALSE(CNPJValido(Q("99.999.999/9999-99")));
    EXPECT_FALSE(CNPJValido(Q("00.000.000/0000-00")));
    EXPECT_FALSE(CNPJValido(Q("")));
    EXPECT_FALSE(CNPJValido(Q("11.222.333/0001-8A")));
}

// ---- Weighings ----------------------------------------------------------------------------------

// Weighing 1 of company 1 (category 1, offered at the shipping close), created `criacao` (SQL).
void Pesagem(int id, const char *criacao, const char *tara = "800", const char *cancelado = "0",
             int categoria = 1)
{
    sql(QStringLiteral("INSERT INTO erp_pec.pesagem (id_pesagem, id_categoria_pesagem, "
                       "codigo_empresa, data_criacao, peso_bruto, tara, cancelado) "
                       "VALUES (%1, %2, 1, %3, 15000, %4, %5)")
            .arg(id).arg(categoria).arg(QLatin1String(criacao), QLatin1String(tara),
                                         QLatin1String(cancelado)));
}

const QString Categoria = Q("A categoria desta Pesagem não está configurada para estar disponível "
                            "no Fechamento de Expedição! Verifique!");

TEST_F(Validacoes, ValidaPesagemAcceptsTodayAndTheThreeDaysBefore)
{
    sql("INSERT INTO erp_pec.categoria_pesagem (id_categoria_pesagem, confere_faturamento) VALUES (1, 1)");
    sql("INSERT INTO erp_ven.parametros VALUES (1, 0, 1)");
    struct Caso {
        const char *nome;
        const char *criacao;
        bool aceita;
    } casos[] = {
        {"now", "localtimestamp(0)", true},
        {"today at midnight", "current_date", true},
        {"today late", "current_date + interval '23 hours 59 minutes'", true},
        {"three days ago at midnight", "current_date - 3", true},
        {"three days ago late", "current_date - 3 + interval '22 hours'", true},
        {"four days ago late", "current_date - 3 - interval '1 minute'", false},
        {"four days ago", "current_date - 4", false},
    };
    int id = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Pesagem(++id, c.criacao);
        QString mensagens = Q("left over");
        ValidaPesagem(mensagens, 1, id);
        EXPECT_EQ(mensagens, c.aceita ? Q("")
                                      : Q("A Pesagem informada foi criada a mais de 3 dias e não "
                                          "pode ser utilizada! Efetue uma nova pesagem!\r\n"));
    }
}

TEST_F(Validacoes, ValidaPesagemMessages)
{
    sql("INSERT INTO erp_pec.categoria_pesagem (id_categoria_pesagem, confere_faturamento) "
        "VALUES (1, 1), (2, 0)");
    sql("INSERT INTO erp_ven.parametros VALUES (1, 0, 1)");
    QString mensagens;

    ValidaPesagem(mensagens, 1, 42);
    EXPECT_EQ(mensagens, Q("A Pesagem informada não está cadastrada!\r\n"));

    Pesagem(1, "current_date", "0", "1");  // cancelled, no tare, created at midnight today
    ValidaPesagem(mensagens, 1, 1);
    EXPECT_EQ(mensagens, Q("Esta Pesagem está cancelada!\r\nEsta Pesagem não possui a tara informada!\r\n"));

    Pesagem(2, "localtimestamp(0)", "NULL", "NULL", 2);  // nulls read as 0; category not offered
    ValidaPesagem(mensagens, 1, 2);
    EXPECT_EQ(mensagens, Q("Esta Pesagem não possui a tara informada!\r\n") + Categoria);

    sql("UPDATE erp_ven.parametros SET desabilitar_pesagem_balancao = 1");
    ValidaPesagem(mensagens, 1, 2);
    EXPECT_EQ(mensagens, Q("Esta Pesagem não possui a tara informada!\r\n"));
}

TEST_F(Validacoes, ValidaPesagemOnAnotherLoadList)
{
    sql("INSERT INTO erp_pec.categoria_pesagem (id_categoria_pesagem, confere_faturamento) VALUES (1, 0)");
    sql("INSERT INTO erp_ven.parametros VALUES (1, 0, 0)");
    Pesagem(7, "localtimestamp(0)", "0");
    // 10 is the master of 11; 20 is another load list.
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre, id_pesagem) "
        "VALUES (10, NULL, 7), (11, 10, 7), (12, 10, NULL), (20, NULL, NULL)");
    QString mensagens;

    // From the master and from a child the family's own use does not count; the other checks run.
    const QString semTaraNemCategoria = Q("Esta Pesagem não possui a tara informada!\r\n") + Categoria;
    ValidaPesagem(mensagens, 10, 7);
    EXPECT_EQ(mensagens, semTaraNemCategoria);
    ValidaPesagem(mensagens, 11, 7);
    EXPECT_EQ(mensagens, semTaraNemCategoria);

    // From a sibling child, the other child uses it: stop there.
    ValidaPesagem(mensagens, 12, 7);
    EXPECT_EQ(mensagens, Q("A Pesagem informada já está relacionada ao Romaneio: 11. Verifique!\r\n"));

    ValidaPesagem(mensagens, 20, 7);
    EXPECT_EQ(mensagens, Q("A Pesagem informada já está relacionada ao Romaneio: 10. Verifique!\r\n"));

    sql("UPDATE erp_ven.parametros SET permite_pesagem_mult_romaneio = 1");
    ValidaPesagem(mensagens, 20, 7);
    EXPECT_EQ(mensagens, semTaraNemCategoria);
}

// ---- CT-e right -----------------------------------------------------------------------------------

TEST_F(Validacoes, VerificaPermissaoCTe)
{
    const QString usuario = banco->UserName();
    const QString aviso = Q("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de "
                            "Funcionário aba \"Permissões\" sub-aba \"CTe\". Por Favor Verifique!");
    struct Caso {
        const char *nome;
        const char *permite;  // nullptr: no staff row
        bool passa;
    } casos[] = {
        {"allowed", "1", true},
        {"not set counts as allowed", "NULL", true},
        {"refused", "0", false},
        {"no staff row", nullptr, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.mostradas.clear();
        sql("DELETE FROM erp_rh.funcionario");
        if (c.permite)
            sql(QStringLiteral("INSERT INTO erp_rh.funcionario (codigo_funcionario, username, "
                               "cte_permitir_faturar) VALUES (1, '%1', %2)")
                    .arg(usuario, QLatin1String(c.permite)));
        if (c.passa) {
            EXPECT_NO_THROW(VerificaPermissaoCTe());
            EXPECT_TRUE(dialogos.mostradas.isEmpty());
        } else {
            EXPECT_THROW(VerificaPermissaoCTe(), EAbort);
            ASSERT_EQ(dialogos.mostradas.size(), 1);
            EXPECT_EQ(dialogos.mostradas[0].text, aviso);
            EXPECT_EQ(dialogos.mostradas[0].type, mtWarning);
        }
    }
}

// ---- Lookups over database functions ---------------------------------------------------------------

TEST_F(Validacoes, RegiaoUFCliente)
{
    sql("INSERT INTO erp_mat.estado (uf, codigo_regiao_uf) VALUES ('SP', 'SE'), ('AC', NULL)");
    sql("INSERT INTO erp_fin.cliente (codigo_cliente, uf) VALUES (1, 'SP'), (2, NULL), (3, 'AC'), "
        "(4, 'XX')");
    EXPECT_EQ(RegiaoUFCliente(1), Q("SE"));
    EXPECT_EQ(RegiaoUFCliente(2), Q(""));
    EXPECT_EQ(RegiaoUFCliente(3), Q(""));
    EXPECT_EQ(RegiaoUFCliente(4), Q(""));
    EXPECT_EQ(RegiaoUFCliente(99), Q(""));
}

TEST_F(Validacoes, VerificaLiberacaoVencimento)
{
    sql("INSERT INTO erp_fin.liberacao_vencimento_pagar VALUES "
        "(1, 500, 'NF-123', 'MARIA', timestamp '2024-03-10 00:00:00')");
    const TDateTime vencimento = EncodeDate(2024, 3, 10);
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 500, Q("NF-123"), Q("MARIA"), vencimento), 1);
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 500, Q("NF-123"), Q("JOAO"), vencimento), 0);
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 500, Q("NF-123"), Q("MARIA"), vencimento + 1), 0);
    EXPECT_EQ(VerificaLiberacaoVencimento(2, 500, Q("NF-123"), Q("MARIA"), vencimento), 0);
}

TEST_F(Validacoes, FormataNumeroTitulo)
{
    EXPECT_EQ(FormataNumeroTitulo(Q("1234"), Q("/"), Q("00"), 1, 2), Q(""));  // no configuration row
    sql("INSERT INTO erp.config_erp DEFAULT VALUES");
    EXPECT_EQ(FormataNumeroTitulo(Q("1234"), Q("/"), Q("00"), 1, 2), Q("1234/02"));
    EXPECT_EQ(FormataNumeroTitulo(Q(" 1234 "), Q(""), Q(""), 1, 3), Q("12343"));
    EXPECT_EQ(FormataNumeroTitulo(Q("A-9"), Q("-"), Q(""), 1, 12), Q("A-9-12"));
}

TEST(ArredondaMoeda, HalvesUpAndNegativesTowardZero)
{
    struct Caso {
        double valor;
        qint64 esperado;
    } casos[] = {
        {2.5, 3}, {2.4999, 2}, {3.5, 4}, {2.0, 2}, {0.0, 0}, {0.5, 1}, {7.99, 8},
        {-2.5, -2}, {-2.7, -2}, {-0.4, 0}, {1234567.5, 1234568},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ArredondaMoeda(c.valor), c.esperado);
    }
}

}  // namespace
