#include "LeiauteBoleto.h"
#include "Trabalho.h"
#include "Celulas.h"

#include "Exceptions.h"
#include "Format.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Consultas.h"

#include <QVariant>

#include <utility>
#include <vector>

namespace boletos {

namespace {

using leiaute::Enviado;

QString Texto8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The printer's page as the caller set it, given back when the run ends however it ends.
class PaginaDoChamador {
public:
    explicit PaginaDoChamador(TRDprint &rd)
        : m_rd(rd), m_linhas(rd.TamanhoQteLinhas), m_colunas(rd.TamanhoQteColunas), m_lpp(rd.TamanhoQteLPP),
          m_passo(rd.FonteTamanhoPadrao)
    {
    }
    ~PaginaDoChamador()
    {
        m_rd.TamanhoQteLinhas = m_linhas;
        m_rd.TamanhoQteColunas = m_colunas;
        m_rd.TamanhoQteLPP = m_lpp;
        m_rd.FonteTamanhoPadrao = m_passo;
    }
    PaginaDoChamador(const PaginaDoChamador &) = delete;
    PaginaDoChamador &operator=(const PaginaDoChamador &) = delete;

private:
    TRDprint &m_rd;
    int m_linhas, m_colunas;
    TLPP m_lpp;
    TFonteTamanho m_passo;
};

}  // namespace

LeiauteBoleto::LeiauteBoleto(TQuery &t, TRDprint &printer, const Modelo &m) : titulos(t), rd(printer), modelo(m) {}

LeiauteBoleto::~LeiauteBoleto() = default;

QString LeiauteBoleto::S(const char *coluna) const { return titulos.FieldByName(QString::fromLatin1(coluna))->AsString(); }

double LeiauteBoleto::V(const char *coluna) const { return titulos.FieldByName(QString::fromLatin1(coluna))->AsFloat(); }

void LeiauteBoleto::DefinePagina()
{
    if (modelo.ajuste == Ajuste::Nenhum)
        return;
    rd.FonteTamanhoPadrao = modelo.pagina.passo;
    rd.TamanhoQteColunas = modelo.pagina.colunas;
    rd.TamanhoQteLinhas = modelo.pagina.linhas;
    if (modelo.ajuste == Ajuste::Completo)
        rd.TamanhoQteLPP = modelo.pagina.lpp;
}

void LeiauteBoleto::Executa()
{
    if (!titulos.Active())
        titulos.Open();
    numero = titulos.FieldByName(QStringLiteral("numero_primeiro_boleto"))->AsFloat();
    titulos.First();
    const PaginaDoChamador pagina(rd);
    DefinePagina();
    rd.Abrir();
    // (title, bank number) of every boleto of the job, written once the job is sent.
    std::vector<std::pair<double, double>> numerados;
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    try {
        while (!titulos.Eof()) {
            ImprimeBoleto();
            numerados.emplace_back(V("sequencial_titulo_receber"), numero);
            titulos.Next();
            numero += 1;
            if (titulos.Eof())
                break;
            rd.Novapagina();
        }
        if (!rd.Setup()) {
            rd.Abortar();  // the user gave up the printer: no title numbered
            return;
        }
    } catch (...) {
        rd.Abortar();
        throw;
    }
    TTransactionScope transacao(db);
    try {
        TQuery q;
        q.SQL.Add(QStringLiteral("update ERP_FIN.TITULO_RECEBER"));
        q.SQL.Add(QStringLiteral("set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'"));
        q.SQL.Add(QStringLiteral("where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
        for (const auto &[titulo, numeroBanco] : numerados) {
            q.ParamByName(QStringLiteral("numero_titulo_banco"))->SetAsFloat(numeroBanco);
            q.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
            q.ExecSQL();
        }
    } catch (...) {
        rd.Abortar();
        throw;
    }
    if (Enviado(rd.Fechar()))
        transacao.Commit();
}

void LeiauteBoleto::ImprimeBoleto()
{
    observacao = ObservacaoNotas();
    for (const Campo &campo : modelo.campos) {
        if (!Imprime(campo))
            continue;
        saida::Imprime(rd, campo.celula, Texto(campo), 0, 0, saida::kRegraBoleto);
    }
}

QString LeiauteBoleto::Texto(const Campo &campo)
{
    if (campo.celula.nome == "observacao_1")
        return observacao.mid(0, 55);
    if (campo.celula.nome == "observacao_2")
        return observacao.mid(55, 111);
    return Preenche(campo.texto);
}

QString LeiauteBoleto::Preenche(std::string_view texto) const
{
    QString r;
    std::size_t i = 0;
    while (i < texto.size()) {
        const std::size_t a = texto.find('{', i);
        if (a == std::string_view::npos) {
            r += Texto8(texto.substr(i));
            break;
        }
        r += Texto8(texto.substr(i, a - i));
        const std::size_t f = texto.find('}', a);
        const std::string_view dentro = texto.substr(a + 1, f - a - 1);
        const std::size_t dp = dentro.find(':');
        const QString coluna = Texto8(dentro.substr(0, dp));
        const char forma = dp == std::string_view::npos ? 't' : dentro[dp + 1];
        if (coluna == QLatin1String("#"))
            r += FormatFloat(QStringLiteral("#,##0"), numero);
        else {
            TField *campo = titulos.FieldByName(coluna);
            switch (forma) {
            case 'n': r += Format(QStringLiteral("%n"), {campo->AsFloat()}); break;
            case 'm': r += Format(QStringLiteral("%m"), {campo->AsFloat()}); break;
            case 'd': r += FormatFloat(QStringLiteral("###,##0.00"), campo->AsFloat()); break;
            default: r += campo->AsString(); break;
            }
        }
        i = f + 1;
    }
    return r;
}

QString LeiauteBoleto::ObservacaoNotas() const
{
    bool temObservacao = false;
    for (const Campo &c : modelo.campos)
        temObservacao = temObservacao || c.celula.nome == "observacao_1" || c.celula.nome == "observacao_2";
    if (!temObservacao)
        return {};
    const QVariant cooperativa = RetornaConfiguracao(QStringLiteral("CODIGO_COOPERATIVA"));
    if (cooperativa.isNull() || cooperativa.toDouble() <= 0)
        return {};
    TQuery q;
    q.SQL.Add(QStringLiteral("Select Observacao2 from Erp_Fin.Titulo_Receber_Observacao "));
    q.SQL.Add(QStringLiteral(" where sequencial_titulo_receber = :seq "));
    q.SQL.Add(QStringLiteral(" order by id_titulo_receber_observacao "));
    q.ParamByName(QStringLiteral("seq"))->SetAsInteger(titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger());
    q.Open();
    QString texto;
    for (q.First(); !q.Eof(); q.Next())
        texto += (texto.isEmpty() ? QStringLiteral("Nota Fiscal: ") : QStringLiteral("/")) +
                 q.FieldByName(QStringLiteral("Observacao2"))->AsString();
    return texto;
}

}  // namespace boletos
