// The stand-alone invoice list against the database: the situation filter, the defaults of a new
// invoice, its numbering (the million rule, eight sessions saving at once) and the save checks,
// each refusal leaving the database as it was.
#include "DBCtrls.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TestDatabase.h"
#include "U_Nota_Avulsa.h"
#include "UiDataBaseFixture.h"

#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <set>
#include <vector>

using namespace erp::test;

namespace {

class NotaAvulsa : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_saida, erp_mat.nota_entrada, erp_mat.nota_saida_divergencia, "
              "erp_mat.nota_saida_numeracao, erp_mat.numero_nfe, erp_ven.categoria_pedido, erp_ven.parametros, "
              "erp_fin.cliente, erp_ven.entidade, erp_fin.indice, erp_fis.empresa, erp.config_erp, "
              "erp_fin.historico_bloqueio_cliente CASCADE");
        Local("INSERT INTO erp.config_erp (moeda_nacional) VALUES (1)");
        Local("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL')");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade) VALUES (1, 'Frigorífico', 'MT', 'FRIG')");
        Local("INSERT INTO erp_ven.parametros (codigo_empresa, especie, serie, controla_numeracao_nota) VALUES (1, 'NF', '1', 1)");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) VALUES (10, 'Cliente', 1), (11, 'Inativo', 0)");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade) VALUES (100, 'Cliente', 'MT', 10), "
              "(101, 'Inativo', 'MT', 11)");
        // 1 sale with validity, 2 without fiscal validity (its own species and series), 3 not for
        // stand-alone invoices, 4 rural producer.
        Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa, "
              "gera_doc_sem_validade_fiscal, especie, serie, nfe_produtor_rural) VALUES "
              "(1, 'Venda', 'V', 1, 0, NULL, NULL, 0), (2, 'Amostra', 'R', 1, 1, 'NF', '1', 0), "
              "(3, 'Pedido', 'V', 0, 0, NULL, NULL, 0), (4, 'Produtor', 'R', 1, 0, NULL, NULL, 1)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        lista = CreateForm<TF_Nota_Avulsa>(Application);
        lista->DoCreate();
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    void NotaNova(int categoria, int cliente = 100)
    {
        auto &q = lista->Q_Nota_Saida;
        if (!q.Active())
            lista->FormShow(lista);
        q.Append();
        q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(categoria);
        q.FieldByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
        lista->CarregaCategoria();
        if (Local(QStringLiteral("SELECT gera_doc_sem_validade_fiscal FROM erp_ven.categoria_pedido "
                                 "WHERE sequencial_categoria_pedido = %1").arg(categoria)).toInt() == 1)
            lista->ValidarCategoria_SemValidacao();
        else
            lista->ValidarCategoria_ComValidacao();
    }
    int Notas() { return Local("SELECT count(*) FROM erp_mat.nota_saida").toInt(); }
    QPointer<TF_Nota_Avulsa> lista;
};

TEST_F(NotaAvulsa, ListaFiltraPorSituacaoEEmpresaComMoeda)
{
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, situacao, "
          "data_emissao, codigo_indice) VALUES "
          "(1, 'M', 1, 11, NULL, current_date, 1), (2, 'M', 1, 12, NULL, current_date, 1), "
          "(3, 'M', 1, 13, 'G', current_date, 1), (4, 'M', 1, 14, 'I', current_date, 1), "
          "(5, 'M', 1, 15, 'C', current_date, 1), (6, 'F', 1, 16, NULL, current_date, 1), "
          "(7, 'M', 1, 17, NULL, current_date, NULL), (8, 'M', 1, 18, NULL, current_date - 40, 1)");
    Local("INSERT INTO erp_mat.nota_saida_divergencia (sequencial_nota_saida, descricao) VALUES (2, 'CFOP')");
    lista->FormShow(lista);
    auto listadas = [&] {
        QStringList r;
        auto &q = lista->Q_Nota_Saida;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName("NOTA_SAIDA")->AsString() + q.FieldByName("SITUACAO_NOTA")->AsString();
        return r.join(' ');
    };
    // Open, divergent and awaiting emission by default; stand-alone only, in the period; an invoice
    // without currency is listed too.
    EXPECT_EQ(listadas(), "17P 13G 12D 11P");
    lista->CkbAbertas->SetChecked(false);
    lista->CkbEmitidas->SetChecked(true);
    lista->CkbCanceladas->SetChecked(true);
    lista->B_LocalizaClick(lista);
    EXPECT_EQ(listadas(), "15C 14I 13G 12D");
}

// The situation column: the electronic document's situation when the invoice has one, else the
// invoice's own ('I' printed is not 'I' voided).
TEST_F(NotaAvulsa, SituacaoDaListaDescreveADaNotaOuADoDocumentoEletronico)
{
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, situacao, "
          "data_emissao, codigo_indice, id_nota_fiscal) VALUES "
          "(1, 'M', 1, 11, 'I', current_date, 1, NULL), (2, 'M', 1, 12, 'G', current_date, 1, NULL), "
          "(3, 'M', 1, 13, 'C', current_date, NULL, NULL), (4, 'M', 1, 14, 'G', current_date, 1, 9014), "
          "(5, 'M', 1, 15, 'I', current_date, 1, 9015), (6, 'M', 1, 16, 'R', current_date, 1, NULL)");
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao) VALUES (9014, 'D'), (9015, 'I') "
          "ON CONFLICT (id_nota_fiscal) DO UPDATE SET situacao = EXCLUDED.situacao");
    lista->CkbEmitidas->SetChecked(true);
    lista->CkbCanceladas->SetChecked(true);
    lista->CkbDenegadas->SetChecked(true);
    lista->FormShow(lista);
    QStringList r;
    auto &q = lista->Q_Nota_Saida;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName("NOTA_SAIDA")->AsString() + QLatin1Char(' ') + q.FieldByName("DESC_SITUACAO")->AsString();
    EXPECT_EQ(r, (QStringList{"16 Denegada", "15 Inutilizada", "14 Digitação", "13 Cancelada", "12 Em Emissão",
                              "11 Impressa"}));
}

// The list's row names what the invoice points at: the client's document, address, district,
// postal code, registration, SUFRAMA and public-body flag and billing address, the carrier, the
// rural property, the collection species, the service activity, the port, the electronic
// document's emission form and creation, and the document model of the electronic document
// (before the category's).
TEST_F(NotaAvulsa, ALinhaDaListaNomeiaOQueANotaReferencia)
{
    Local("UPDATE erp_fin.cliente SET cgc = '11222333000181', endereco = 'RUA A', numero = '10', bairro = 'CENTRO', cep = '78000-000',"
          " inscricao_estadual = '131234567', suframa = '200123456', data_validade_suframa = DATE '2027-06-30', orgao_publico = 1,"
          " endereco_cobranca = 'AV. B', numero_cobranca = '20', cep_cobranca = '78010-000' WHERE codigo_cliente = 100");
    Local("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social) VALUES (71, 'TRANSPORTES SERRA LTDA')");
    Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao) VALUES (72, 10, 'FAZENDA BOA VISTA')");
    Local("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (73, 'CARTEIRA')");
    Local("INSERT INTO erp_mat.codigo_atividade (codigo_atividade, descricao) VALUES ('1401', 'LUBRIFICACAO E LIMPEZA')");
    Local("INSERT INTO erp_ven.porto (sequencial_porto, descricao, uf) VALUES (74, 'PARANAGUA', 'PR')");
    Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) VALUES (7555, '55', 'NF-e'),"
          " (7501, '01', 'Nota Fiscal')");
    Local("UPDATE erp_ven.categoria_pedido SET id_modelo_documento_efd = 7501");
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, usuario_criacao, data_criacao, id_modelo_documento_efd)"
          " VALUES (9021, 'D', 1, 'FATURISTA', TIMESTAMP '2026-12-01 08:30:00', 7555)"
          " ON CONFLICT (id_nota_fiscal) DO UPDATE SET situacao = EXCLUDED.situacao");
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, data_emissao, codigo_indice,"
          " codigo_cliente, sequencial_categoria_pedido, sequencial_transportadora, id_propriedade_rural, id_especie_cobranca,"
          " codigo_atividade_servico, sequencial_porto, id_nota_fiscal) VALUES"
          " (21, 'M', 1, 21, current_date, 1, 100, 1, 71, 72, 73, '1401', 74, 9021),"
          " (22, 'M', 1, 22, current_date, 1, NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL)");
    lista->FormShow(lista);
    auto &q = lista->Q_Nota_Saida;
    const char *const campos[] = {"CGC_CLIENTE", "ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CEP_CLIENTE", "INSCRICAO_CLIENTE", "SUFRAMA",
                                  "DATA_VALIDADE_SUFRAMA", "ORGAO_PUBLICO", "ENDERECO_COBRANCA_CLIENTE", "CEP_COBRANCA_CLIENTE",
                                  "RAZAO_SOCIAL_TRANSPORTADORA", "DESCRICAO", "DESCRICAO_ESPECIE_COBRANCA", "DESCRICAO_COD_ATIVIDADE",
                                  "DESC_PORTO", "DESC_FORMA_EMISSAO", "CRIACAO", "MODELO_DOCUMENTO"};
    auto linha = [&](qint64 nota) {
        QStringList r;
        if (q.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota))
            for (const char *c : campos)
                r << q.FieldByName(QString::fromLatin1(c))->AsString();
        return r;
    };
    const QStringList tudo = {"11222333000181", "RUA A 10", "CENTRO", "78000-000", "131234567", "200123456",
                              "30/06/2027", "1", "AV. B 20", "78010-000",
                              "TRANSPORTES SERRA LTDA", "FAZENDA BOA VISTA", "CARTEIRA", "LUBRIFICACAO E LIMPEZA", "PARANAGUA",
                              "Normal", "FATURISTA 01/12/2026 08:30", "55"};
    EXPECT_EQ(linha(21), tudo);
    EXPECT_EQ(linha(22), (QStringList{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "01"}));
}

TEST_F(NotaAvulsa, NovaNotaTemSeusPadroesENumeroDaRegraDoMilhao)
{
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, especie, serie, nota_saida) "
          "VALUES (900, 'F', 1, 'nf', '1', 999999), (901, 'F', 1, 'NF', '2', 5000000)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, especie, serie, nota_entrada, origem) "
          "VALUES (1, 1, 'NF', '1', 12, 'D'), (2, 1, 'NF', '1', 2000000, 'M')");
    NotaNova(2);
    auto F = [&](const char *n) { return lista->Q_Nota_Saida.FieldByName(QString::fromLatin1(n)); };
    EXPECT_EQ(F("ORIGEM")->AsString(), "M");
    EXPECT_EQ(F("TIPO_FRETE")->AsString(), "C");
    EXPECT_EQ(F("SITUACAO_NOTA")->AsString(), "P");
    EXPECT_EQ(F("CODIGO_INDICE")->AsInteger(), 1);
    EXPECT_EQ(F("CODIGO_EMPRESA")->AsInteger(), 1);
    EXPECT_EQ(F("NOTA_SAIDA")->AsInteger(), 1000001);  // 999999 + 1 skips the round million
    lista->Grava();
    EXPECT_EQ(Local("SELECT nota_saida || especie || serie || finalidade_emissao FROM erp_mat.nota_saida WHERE origem = 'M'")
                  .toString(), "1000001NF11");
    // Editing does not renumber: the stored number wins.
    lista->Q_Nota_Saida.Edit();
    F("NOTA_SAIDA")->SetAsInteger(5);
    F("NUMERO_CUPOM_FISCAL")->SetAsInteger(0);
    F("NOTA_MANUAL")->SetAsInteger(1);
    lista->Grava();
    EXPECT_EQ(Local("SELECT nota_saida || '/' || coalesce(numero_cupom_fiscal::text, 'null') || '/' || situacao "
                    "FROM erp_mat.nota_saida WHERE origem = 'M'").toString(), "1000001/null/I");
}

// With NF-e the number comes from the company's counter: leaving the category field while the
// new invoice is typed draws nothing (every number drawn and not used is a gap the tax authority
// must be told of); the save that first stores the invoice draws one, inside its transaction.
TEST_F(NotaAvulsa, NumeroDaNFeTiradoUmaVezAoGravar)
{
    Local("UPDATE erp_ven.parametros SET utiliza_nfe = 1, identificacao_ambiente_nfe = 1, controla_numeracao_nota = 0");
    Local("INSERT INTO erp_mat.numero_nfe (codigo_empresa, tipo_documento, ultimo_numero) VALUES (1, 'NS', 240)");
    auto contador = [&] { return Local("SELECT ultimo_numero FROM erp_mat.numero_nfe WHERE tipo_documento = 'NS'").toInt(); };
    NotaNova(1);
    for (int saida = 0; saida < 3; ++saida)  // the category field left again and again
        lista->ValidarCategoria_ComValidacao();
    lista->Q_Nota_Saida.Cancel();
    EXPECT_EQ(contador(), 240) << "an invoice never saved uses no number";

    NotaNova(1);
    lista->ValidarCategoria_ComValidacao();
    lista->Grava();
    EXPECT_EQ(contador(), 241);
    EXPECT_EQ(Local("SELECT string_agg(nota_saida::text, ',') FROM erp_mat.nota_saida").toString(), "241");
    lista->Q_Nota_Saida.Edit();
    lista->Grava();
    EXPECT_EQ(contador(), 241) << "saving again keeps the number";
}

TEST_F(NotaAvulsa, ChecagensDoGravarRecusamSemDeixarRastro)
{
    Local("INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo) VALUES "
          "(1, 102, now() - interval '2 days', 'D'), (2, 102, now() - interval '1 day', 'B')");
    Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade) VALUES (102, 'Bloqueado', 'MT', 10)");
    struct Caso {
        const char *nome;
        int categoria, cliente;
        const char *serie;  // typed over the numbered one; nullptr keeps it
        const char *mensagem;
    } casos[] = {
        {"categoria que não permite avulsa", 3, 100, nullptr, "Categoria informada não permite fazer nota avulsa."},
        {"cliente inativo", 1, 101, nullptr,
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"série de produtor abaixo de 920", 4, 100, "919",
         "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos "
         "Parametros Comerciais, aba Faturamento!"},
        {"série de produtor acima de 969", 4, 100, "970",
         "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos "
         "Parametros Comerciais, aba Faturamento!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NotaNova(c.categoria, c.cliente);
        if (c.serie)
            lista->Q_Nota_Saida.FieldByName("SERIE")->SetAsString(QString::fromLatin1(c.serie));
        dialogs.expectMessage(QString::fromUtf8(c.mensagem), mrOk);
        EXPECT_THROW(lista->Grava(), EAbort);
        EXPECT_EQ(Notas(), 0);
        lista->Q_Nota_Saida.Cancel();
    }
    // A sale to a client whose latest block row is "B" is refused by its own box.
    NotaNova(1, 102);
    dialogs.expectMessage(QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado."), mrOk);
    EXPECT_THROW(lista->Grava(), EAbort);
    lista->Q_Nota_Saida.Cancel();
    // Without category.
    lista->Q_Nota_Saida.Append();
    dialogs.expectMessage(QStringLiteral("Categoria não encontrada ou não permitida para a Empresa da Nota!"), mrOk);
    EXPECT_THROW(lista->Grava(), EAbort);
    lista->Q_Nota_Saida.Cancel();
    EXPECT_EQ(Notas(), 0);
    // The series limits themselves pass.
    for (const char *serie : {"920", "969"}) {
        NotaNova(4);
        lista->Q_Nota_Saida.FieldByName("SERIE")->SetAsString(QString::fromLatin1(serie));
        lista->Grava();
    }
    EXPECT_EQ(Notas(), 2);
}

// Eight sessions save a new invoice of one company, species and series at the same time, each
// having read the same next free number: every one stores its own, with no gap.
TEST_F(NotaAvulsa, OitoSessoesNumeramSemRepetirNemPular)
{
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, especie, serie, nota_saida) "
          "VALUES (1, 'M', 1, 'NF', '1', 41)");
    TestDatabase &t = TestDatabase::instance();
    const QString nome = t.name(), host = t.host(), usuario = t.superUser();
    const int porta = t.port();
    std::vector<QThread *> sessoes;
    QStringList erros;
    QMutex trava;
    for (int i = 0; i < 8; ++i) {
        sessoes.push_back(QThread::create([=, &erros, &trava] {
            const QString conexao = QStringLiteral("sessao_%1").arg(i);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexao);
                db.setDatabaseName(nome);
                db.setHostName(host);
                db.setPort(porta);
                db.setUserName(usuario);
                QString erro;
                if (!db.open()) {
                    erro = db.lastError().text();
                } else {
                    QSqlQuery q(db);
                    const bool ok =
                        q.exec("BEGIN") &&
                        q.exec("SELECT erp_mat.pkg_nota_saida__proximo_numero(1, 'NF', '1')") && q.next() &&
                        q.exec(QStringLiteral("SELECT pg_sleep(0.2), erp_mat.pkg_nota_saida__reserva_numero_avulsa(1, 'NF', '1', %1)")
                                   .arg(q.value(0).toLongLong())) &&
                        q.next() &&
                        q.exec(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, "
                                              "especie, serie, nota_saida) VALUES (%1, 'M', 1, 'NF', '1', %2)")
                                   .arg(100 + i)
                                   .arg(q.value(1).toLongLong())) &&
                        q.exec("COMMIT");
                    if (!ok)
                        erro = q.lastError().text();
                    db.close();
                }
                if (!erro.isEmpty()) {
                    QMutexLocker l(&trava);
                    erros << erro;
                }
            }
            QSqlDatabase::removeDatabase(conexao);
        }));
    }
    for (QThread *s : sessoes)
        s->start();
    for (QThread *s : sessoes) {
        s->wait();
        delete s;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Local("SELECT string_agg(nota_saida::text, ',' ORDER BY nota_saida) FROM erp_mat.nota_saida "
                    "WHERE sequencial_nota_saida >= 100").toString(), "42,43,44,45,46,47,48,49");
}

}  // namespace
